#pragma once
// The window-free sales document: one open sale (or return, or transfer) with its header,
// its basket and its amounts. The cashier window shows it and feeds it what the cashier
// types; the save later takes it as it is. Nothing here writes to the database.

#include "pos/core/basketmodel.h"
#include "pos/core/giftquery.h"
#include "pos/core/paymentsplit.h"
#include "pos/core/saleamounts.h"
#include "pos/core/salesdocumentkind.h"
#include "shell/core/session.h"

#include "masters/core/itemrecord.h"

#include <QDate>
#include <QTime>
#include <QObject>

class TDMInventory;

struct SaleHeader {
    QString nojual;              // receipt number; provisional until the save draws it
    int storedId = 0;            // the stored document being edited, or a loaded held order
    // The version of the stored document as it was opened (storedversion.h): its save
    // replaces that version or nothing.
    QByteArray storedVersion;
    QDate tgljual;
    QTime jam;                   // the clock at the start; the save takes the clock again
    QDate tgljatuhtempo;         // due date: sale types other than "Tunai" only
    int idpembeli = 1;           // the party; 1 is the walk-in customer
    QString partyName;
    int idgudang = 0;
    int idsalesman = 0;          // 0: none chosen
    int idsupir = 0;
    QString alatbayar = QStringLiteral("UANG");   // payment means
    QString noKartu;             // card number of a card payment
    QString returnedNumber;      // a return: the receipt number of the sale it returns (empty: none named)
    int paidServiceOrderId = 0;  // an order of an order board this sale pays
    bool serviceBillLoaded = false;
    QString runningText;
    int companyYear = 0;
    Session session;

    int month() const { return tgljual.month(); }
    int year() const { return tgljual.year(); }
    QString dayName() const;
    int weekNumber() const;
    QString monthName() const;
};

class SalesDocument : public QObject {
    Q_OBJECT
public:
    explicit SalesDocument(TDMInventory &dm, SalesKind kind = SalesKind::Sale, QObject *parent = nullptr);

    const SalesDocumentKind &kind() const { return *m_kind; }
    const SaleHeader &header() const { return m_header; }
    BasketModel &basket() { return m_basket; }
    const BasketModel &basket() const { return m_basket; }
    // The window's own amount edits go here directly; changes that come from the basket are
    // announced by amountsChanged().
    SaleAmounts &amounts() { return m_amounts; }
    const SaleAmounts &amounts() const { return m_amounts; }
    bool isNew() const { return m_header.storedId == 0; }

    // Opening the window: the shopping-points rule, the default warehouse, then a new
    // document with `blankRows` blank basket lines.
    void open(const Session &session, int blankRows);
    // A new document: today's date and time, the walk-in customer, "Tunai", every amount 0, the next
    // receipt number, an empty basket of `blankRows` blank lines, at least one: the first code
    // scanned needs a line to land on, whatever the settings say.
    void startNew(int blankRows);

    void setDate(const QDate &date) { m_header.tgljual = date; }
    // A stored document opened for editing (its key and its number, which its save keeps),
    // as it is stored now; or 0 for a new one. Throws schema::DbError.
    void setStored(int storedId, const QString &number);
    // A stored document of the kind's tables opened for editing: its header, its lines as
    // they were sold (prices, discounts and cost as stored, not as the masters say now) and
    // its payment. Its save replaces it. False, leaving a new document, when no header has
    // that key. Throws schema::DbError.
    bool loadStored(int id);
    // The party by its key: its name and, on a new document, the price level by its status.
    void setParty(int idpembeli);
    void setSaleType(SaleType type);
    void setWarehouse(int idgudang) { m_header.idgudang = idgudang; }
    void setSalesman(int idsalesman) { m_header.idsalesman = idsalesman; }
    void setReturnedNumber(const QString &number) { m_header.returnedNumber = number; }
    void setPaymentMeans(const QString &means, const QString &cardNumber);
    // The payment dialog's split as it stands; the save hands it on to the receipt. Empty
    // for a new document; the till's own paid field leaves only its extra savings.
    const receipt::PaymentSplit &paymentSplit() const { return m_paymentSplit; }
    void setPaymentSplit(const receipt::PaymentSplit &split) { m_paymentSplit = split; }
    // Paying starts in cash again: whatever a payment dialog split before is undone, except
    // its extra savings, which the receipt still adds to the savings.
    void payInCash();
    // What an order board brings: the order this sale pays, and whether its billed lines were
    // loaded into the basket.
    void setServiceOrder(int paidServiceOrderId, bool billLoaded)
    {
        m_header.paidServiceOrderId = paidServiceOrderId;
        m_header.serviceBillLoaded = billLoaded;
    }

    // Rupiah value of one shopping point (`nilai_pont`), read when the document was opened.
    Money pointValue() const { return m_pointValue; }
    // The shop posts sales to the warehouse stock at once.
    bool directPosting() const { return m_directPosting; }
    // The chosen party's stored standing: its code, shopping points and last visit; blank
    // when the party has no stored row. Throws schema::DbError.
    struct PartyStanding {
        QString kode;
        int points = 0;
        QDate lastVisit;
    };
    PartyStanding partyStanding() const;
    // The supplier promotions the basket reaches.
    QList<GiftRow> gifts() const;
    // What the caption adds for an item when the stock is shown on the display: its stock over
    // all warehouses, or for a service how often it was sold. Empty for an unknown item.
    QString stockCaption(int idbarang) const;

Q_SIGNALS:
    void amountsChanged();

private:
    void markStored(int storedId, const QString &number, const QByteArray &version);

    TDMInventory &m_dm;
    const SalesDocumentKind *m_kind;
    ItemRecord m_items;
    SaleHeader m_header;
    BasketModel m_basket;
    SaleAmounts m_amounts;
    receipt::PaymentSplit m_paymentSplit;
    Money m_pointValue;
    bool m_directPosting = false;
};
