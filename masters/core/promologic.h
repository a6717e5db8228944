#pragma once
// Supplier promotions (G3_supplier_promo: a gift when the goods of one supplier in a basket
// reach a minimum amount) and the shopping-points rule (G8_belanja_poin, one row).
// Each save replaces the earlier rows in one transaction: a refused save leaves them as they
// were.

#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class TDMInventory;
struct Session;

namespace promo {

// A promotion as the promotion window writes it: the supplier's code, name, address and
// phones with the gift's terms.
struct SupplierPromo {
    qint64 idsupplier = 0;
    QString kode, nama, alamat1, kota, kodepos, telpon, fax;
    Money belanjaMin;
    Money nilaiHadiah;
    QString ketHadiah;
};

// The terms a new promotion starts with.
inline constexpr qint64 DefaultMinimumRupiah = 150000;
inline constexpr qint64 DefaultGiftRupiah = 5000;
QString defaultGiftText();   // "Voucher 5000"

// The gift's terms of the supplier's latest promotion, if it has one: the ones the window
// offers to change. Throws schema::DbError.
struct Terms {
    Money belanjaMin;
    Money nilaiHadiah;
    QString ketHadiah;
};
std::optional<Terms> latestTerms(const QSqlDatabase &db, qint64 idsupplier);

// "Kode Supplier belum diisi" / "Nama Supplier belum diisi", or empty.
QString checkSupplier(const SupplierPromo &p);
// Replaces every promotion of the supplier by `p`, in one transaction (runSave()): refused
// with checkSupplier()'s text when the code or name is missing; a database failure comes
// back with its message, nothing changed.
SaveResult saveSupplierPromo(TDMInventory &dm, const Session &session, const SupplierPromo &p);

// Removes the promotion `idsuppromo` and the promotion marks (promo_idsup, promo_supplier)
// of every item of its supplier, in one transaction (runSave(), the supplier's door): refused
// for an operator without the supplier right; a database failure comes back with its message,
// nothing changed.
SaveResult deletePromo(TDMInventory &dm, const Session &session, qint64 idsuppromo, qint64 idsupplier);
// "Anda yakin ingin menghapus\r\nPromo Supplier <kode> ??"
QString deleteQuestion(const QString &kode);

BoundStatement promotions();
// The items marked for the supplier's promotion, one row per code: kode, namabarang, hbeli
// (the last purchase price), hjual, laba.
BoundStatement promoItems(qint64 idsupplier);
struct ItemTotals {
    Money hjual;
    Money laba;
};
ItemTotals promoItemTotals(const QSqlDatabase &db, qint64 idsupplier);
// A footer: the amount with thousands separators and two decimals, then two blanks.
QString footerText(Money amount);

// The shopping-points rule.
struct PointsRule {
    Money minimalBelanja;   // point_belanja: shopping that earns the points
    Money nilaiPoint;       // nilai_pont: money value of one point
    int poin = 1;           // jml_point
};
inline constexpr qint64 DefaultMinimalBelanjaRupiah = 70000;
inline constexpr qint64 DefaultNilaiPointRupiah = 100;
// Replaces the rule, in one transaction (runSave()); a database failure comes back with its
// message, the earlier rule kept.
SaveResult savePointsRule(TDMInventory &dm, const Session &session, const PointsRule &rule);
std::optional<PointsRule> pointsRule(const QSqlDatabase &db);

} // namespace promo
