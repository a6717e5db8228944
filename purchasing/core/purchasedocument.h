#pragma once
// The window-free purchase document: one open purchase with its header, its basket and its
// amounts. The purchase window shows it and feeds it what the user types; the save takes
// its value() as it stands. Nothing here writes to the database.

#include "purchasing/core/purchasebasket.h"
#include "purchasing/core/purchasevalue.h"

#include "masters/core/itemrecord.h"

#include <QLocale>
#include <QObject>
#include <array>
#include <utility>

class TDMInventory;

class PurchaseDocument : public QObject {
    Q_OBJECT
public:
    explicit PurchaseDocument(TDMInventory &dm, PurchaseKind kind = PurchaseKind::Purchase, QObject *parent = nullptr);

    const PurchaseDocumentKind &kind() const { return *m_kind; }
    const PurchaseHeader &header() const { return m_header; }
    PurchaseBasket &basket() { return m_basket; }
    const PurchaseBasket &basket() const { return m_basket; }
    const PurchaseAmounts &amounts() const { return m_amounts; }
    PaymentType paymentType() const { return m_amounts.paymentType(); }
    bool isNew() const { return m_header.isNew(); }

    // A new purchase: today's date, "Tunai", no supplier, the purchase warehouse (the first
    // by `defaultbeli`), every amount 0 and one blank line.
    void startNew();
    // A stored purchase opened for editing, with its stored payment. False when it is gone.
    bool loadStored(int idpembelian);

    // The label beside the invoice number: "Max 20 Digit 3 digit", or "Max 20 Digit" when empty.
    static QString invoiceLengthLabel(const QString &text);
    static constexpr int InvoiceNumberWidth = 20;
    // The order number follows the invoice number.
    void setInvoiceNumber(const QString &text);
    void setDate(const QDate &date);
    void setDueDate(const QDate &date) { m_header.tgljatuhtempo = date; }
    // The supplier by its key, with its name.
    void setSupplier(int idsupplier);
    void setWarehouse(int idgudang);
    // Credit and consignment: due in 7 days, nothing paid yet. Cash: paid in full.
    void setPaymentType(PaymentType type);
    // The amounts typed in the header; false (amounts as they were) for one whose totals would
    // leave the range of Money.
    bool setTaxRates(double ppnPct, double ppnbmPct);
    bool setDiscountRp(Money discount);
    bool setPaid(Money paid);
    // Leaving the payment field: the message to show (empty: none).
    QString paymentExitMessage() const { return m_amounts.paymentExitMessage(); }
    // The focus on "Simpan": the remainder as the distance between payment and grand total.
    void settlePayment();
    void setPrive(bool prive) { m_header.prive = prive; }
    // "Expired Semua Barang Sama" clicked (either way): the date becomes today + 120 days.
    void setExpiryForAll(bool on);
    void setExpiryDate(const QDate &date) { m_header.expiryDate = date; }
    void setOnline(bool online) { m_header.online = online; }
    // The lines came from a held order: a save of this purchase marks it received.
    void setRecalledOrder(int idpembelian) { m_header.recalledOrderId = idpembelian; }
    // A return's follow-up; it stays as chosen from one return to the next.
    void setReturnAction(ReturnAction action) { m_header.returnAction = action; }
    // A return: the invoice number of the purchase it returns (empty: none named).
    void setReturnedNumber(const QString &number) { m_header.returnedNumber = number; }

    // The captions of the payment and remainder fields: "&Bayar" and "&Kembalian" for cash,
    // "&Uang Muka" and "&Sisa" for credit and consignment.
    static std::pair<QString, QString> paymentCaptions(PaymentType type);
    // "Operator :: " + the day name + " " + the purchase date ("Kamis 17 Des 2026").
    QString caption() const;
    // "minggu ke " + the week number of the purchase date.
    QString weekLabel() const;
    // The sale-price panel of a line: tiers 1 to 4, 0 for a tier that does not apply.
    std::array<Money, 4> salePrices(int row) const;
    // The notice under the totals for a line with tiers; empty otherwise.
    QString tierNotice(int row) const;

    // Tax-inclusive unit price of a line with the header's rates.
    Money taxedUnitPrice(int row) const;
    // "Order Barang": one line per item of the supplier (base unit), after the blank lines
    // are removed. False without a supplier ("Pilih Suplier Terlebih Dahulu").
    bool orderSupplierItems();
    static QString noSupplierText() { return QStringLiteral("Pilih Suplier Terlebih Dahulu"); }

    PurchaseValue value() const;
    TDMInventory &dataModule() const { return m_dm; }
    const ItemRecord &items() const { return m_items; }

Q_SIGNALS:
    void amountsChanged();

private:
    void linesChanged();

    TDMInventory &m_dm;
    const PurchaseDocumentKind *m_kind;
    ItemRecord m_items;
    PurchaseHeader m_header;
    PurchaseBasket m_basket;
    PurchaseAmounts m_amounts;
};
