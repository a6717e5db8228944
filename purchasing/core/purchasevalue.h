#pragma once
// A purchase as its save takes it: the header, the payment type and amounts, and the lines
// of the basket (blank ones included; the save passes over them).

#include "purchasing/core/purchaseamounts.h"
#include "purchasing/core/purchasedocumentkind.h"
#include "purchasing/core/purchaseline.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// The follow-up agreed with the supplier for a return; the stored code is the value.
enum class ReturnAction {
    PotongHutang = 0,  // deducted from what the shop owes the supplier
    GantiBarang = 1,   // the supplier replaces the goods
    UangKembali = 2,   // the supplier pays the money back
};

struct PurchaseHeader {
    QString nobeli;               // the supplier's invoice number, at most 20 characters
    QString nomerpo;              // kept equal to the invoice number
    int storedId = 0;             // the stored purchase being edited; 0 for a new one
    // The version of the stored purchase as it was opened (pos/core/storedversion.h): its
    // save replaces that version or nothing.
    QByteArray storedVersion;
    QDate tglbeli;
    QDate tgljatuhtempo;          // credit and consignment
    int idsupplier = 0;           // 0: none chosen
    QString supplierName;
    int idgudang = 0;             // 0: none chosen
    QString gudangName;
    bool prive = false;           // for the owner's private use
    bool expiryForAll = false;    // "Expired Semua Barang Sama"
    QDate expiryDate;
    bool online = true;           // the internet state at the last check
    int recalledOrderId = 0;      // the held order the lines came from
    ReturnAction returnAction = ReturnAction::PotongHutang;
    QString returnedNumber;       // a return: the invoice number of the purchase it returns (empty: none named)

    bool isNew() const { return storedId == 0; }
    QString dayName() const;
    int weekNumber() const;
};

struct PurchaseValue {
    PurchaseKind kind = PurchaseKind::Purchase;
    PurchaseHeader header;
    PaymentType paymentType = PaymentType::Tunai;
    PurchaseAmounts::Values amounts;
    QList<PurchaseLine> lines;
};
