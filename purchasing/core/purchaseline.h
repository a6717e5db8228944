#pragma once
// One line of the purchase basket (the purchase form's work table): the item and unit
// bought, quantity, price, discount, the sale prices that follow the purchase price, and the
// serial details of a serial-tracked unit. A line without an item is a blank line: the
// basket keeps one for the next entry and the save passes over it.

#include "shell/core/money.h"

#include <QDate>
#include <QString>
#include <array>

struct PurchaseLine {
    // Sale price tiers 2 to 4 beside tier 1 (`hJual` with `markup`).
    static constexpr int ExtraTiers = 3;

    QString kdBarang;          // code typed or picked (n*code before the lookup)
    QString namaBrg;
    int idBarang = 0;
    int idKodeHarga = 0;       // the unit variant (idhargajual)
    QString satuanVar;         // unit name
    double jml = 0;            // quantity in the line's unit
    double jmlLama = 0;        // quantity as loaded from a stored purchase or order
    int jmlKodeHarga = 0;      // pack multiplier
    int jmlCariHarga = 0;      // pack count
    QString kodeHarga;         // price-code text (stored as kodejumlah)
    double jmlIsi1 = 0;        // base units in one unit
    int isiVar = 0;

    Money hSatuan;             // purchase price per unit
    Money hBeli1;              // gross
    double discPct = 0;
    Money discRp;
    Money hBeli2;              // net

    Money hNetto;              // the unit's price including tax
    Money hJual;               // new sale price, tier 1
    Money hJualDefault;        // the sale price the item had when the line was entered
    double markup = 0;
    int bertingkat = 0;        // number of sale-price tiers that apply
    std::array<double, ExtraTiers> tierMarkup{};
    std::array<Money, ExtraTiers> tierPrice{};
    Money hrga;                // customer price A
    Money hrgb;                // customer price B

    bool suspend = false;
    bool noseri = false;       // serial-tracked
    QString noSeri;            // serial or IMEI number
    QString garansi;
    QString operatorVar;
    QDate tglGaransi;
    QDate tglExp;              // expiry date of the goods
    int idOnBrg = 0;
    double stokOnHand = 0;

    bool isBlank() const { return idBarang == 0; }
    // Total quantity in the line's unit.
    double jumlahTotal() const { return double(jmlCariHarga) * jmlKodeHarga + jml; }
    // Quantity in base units.
    double jmlIsi2() const { return jmlIsi1 * jml; }
};

// A text column's value as the purchase writers store it: an empty text, never NULL.
inline QString storedText(const QString &s) { return s.isNull() ? QString::fromUtf8("") : s; }
