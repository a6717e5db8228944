#pragma once
// The categories, posting settings and pending source records (a cashier's shift, a purchase
// return, a sales return, a cash purchase) that the multi-mode cash form books, and an entry of
// the form for each opener's context.

#include "journals/core/cashform.h"

#include "schema/ledgerids.h"
#include "shell/core/dbcontext.h"

#include <QSqlQuery>

namespace cashformfixtures {

inline Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

// The categories and settings the saves book on.
struct Setup {
    int takings = 0;              // "Setoran Kasir", money in, income
    int returnIn = 0;             // "Uang Retur Beli", money in, asset
    int purchase = 0;             // "Beli Tunai", money out, asset
    int returnOut = 0;            // "Uang Retur Jual", money out, asset
    int capital = 0;              // "Modal Kasir", money out, asset
    int returnBeliByName = 0;     // "Retur Beli": marks a picked purchase return in any mode
    qint64 shift = 0;
    qint64 purchaseReturn = 0;
    qint64 salesReturn = 0;
    qint64 purchaseId = 0;
};

inline int category(const core::DbContext &db, const char *kode, const char *nama, const char *tipe, const char *tipeakun, int cls)
{
    db.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(kode), QString::fromLatin1(nama), QString::fromLatin1(tipe), QString::fromLatin1(tipeakun), cls});
    return db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = ?"), {QString::fromLatin1(kode)}).toInt();
}

// One pending record of each list: a cashier's shift not deposited, a purchase return settled
// by a refund, a sales return refunded in money and a purchase paid in cash.
struct Sources {
    enum Set { First, Second };
    qint64 shift = 0;
    qint64 purchaseReturn = 0;
    qint64 salesReturn = 0;
    qint64 purchase = 0;
};

// The first set holds the amounts the tests compare; the second, other amounts of a later
// shift (with consignment takings) for a second booking of each kind.
inline Sources addSources(const core::DbContext &db, Sources::Set set)
{
    const bool first = set == Sources::First;
    const auto last = [&db](const char *key, const char *table) {
        return db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table))).toLongLong();
    };
    Sources s;
    db.exec(QStringLiteral("INSERT INTO G9_kas (tanggal, jammulai, jamselesai, modal, totalpenjualan, uang_kredit, uang_konsi, "
                           "pengeluaran, selisih, uangdalamdrawer, nilai_hpp, shift, idoperator, diskon_brg, diskon_nota) "
                           "VALUES ('2024-03-15', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
            first ? QVariantList{QStringLiteral("08:00:00"), QStringLiteral("16:00:00"), 100000, 500000, 40000, 0, 25000, 5000,
                                 580000, 350000, 1, 2000, 3000}
                  : QVariantList{QStringLiteral("16:00:00"), QStringLiteral("22:00:00"), 50000, 300000, 0, 20000, 0, 0, 350000,
                                 200000, 2, 0, 0});
    s.shift = last("idtransaksi", "G9_kas");
    const QString n = first ? QStringLiteral("1") : QStringLiteral("2");
    db.exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, tglreturn, totalreturn1, idsupplier, tindakan, adminproses) "
                           "VALUES (?, '2024-03-14', ?, 1, 2, 0)"),
            {QStringLiteral("RB-") + n, first ? 75000 : 35000});
    s.purchaseReturn = last("noreturn", "G10_returnbeli");
    db.exec(QStringLiteral("INSERT INTO G10_returnjual (nota, tgljual, totaljual2, idpembeli, tindakan, adminproses) "
                           "VALUES (?, '2024-03-14', ?, 1, 1, 0)"),
            {QStringLiteral("RJ-") + n, first ? 45000 : 15000});
    s.salesReturn = last("noreturn", "G10_returnjual");
    db.exec(QStringLiteral("INSERT INTO G7_beli (nobeli, tglbeli, idsupplier, bayar, posted_admin) VALUES (?, '2024-03-14', 1, ?, 0)"),
            {QStringLiteral("B-") + n, first ? 120000 : 90000});
    s.purchase = last("idpembelian", "G7_beli");
    return s;
}

inline Setup setUp(const core::DbContext &db)
{
    Setup s;
    s.takings = category(db, "SK", "Setoran Kasir", "Masuk", "Pendapatan", 4);
    s.returnIn = category(db, "URB", "Uang Retur Beli", "Masuk", "Aset", 1);
    s.purchase = category(db, "BT", "Beli Tunai", "Keluar", "Aset", 1);
    s.returnOut = category(db, "URJ", "Uang Retur Jual", "Keluar", "Aset", 1);
    s.capital = category(db, "MK", "Modal Kasir", "Keluar", "Aset", 1);
    s.returnBeliByName = category(db, "RB", "Retur Beli", "Masuk", "Aset", 1);
    db.exec(QStringLiteral("UPDATE gl_setting_new SET KAS_Jual_Tunai = 201, KAS_Jual_Kredit = 202, KAS_Jual_Konsi = 203, "
                           "KAS_Biaya_Lain = 204, KAS_Selisih_Plus = 205, KAS_Diskon_Jual = 206, KAS_HPP = 207, "
                           "KAS_Retur_Beli = 208, KAS_Beli_Tunai = 209, KAS_Retur_Jual = 210"));
    db.exec(QStringLiteral("UPDATE glsetting SET kas_uang_kasir = 211, id_modal_kas = 1, kas_modal = 212, idkasjual = 2, "
                           "ct_jual_tunai = ?, ct_retur_beli = ?, ct_beli_tunai = ?, ct_retur_jual = ?"),
            {s.takings, s.returnIn, s.purchase, s.returnOut});
    const Sources first = addSources(db, Sources::First);
    s.shift = first.shift;
    s.purchaseReturn = first.purchaseReturn;
    s.salesReturn = first.salesReturn;
    s.purchaseId = first.purchase;
    return s;
}

inline journals::CashFormEntry entryFor(const Setup &s, const journals::PostingContext &c, qint64 amount)
{
    journals::CashFormEntry e;
    e.context = c;
    e.tanggal = QDate(2024, 3, 15);
    e.jam = QTime(17, 5, 0);
    e.keterangan = QStringLiteral("Uji kas");
    e.jumlah = rp(amount);
    e.cashAccount = ledgerid::ShopCash;
    e.nota = QStringLiteral("BKM-9");
    e.memo = QStringLiteral("memo");
    e.operatorId = 1;
    // The source record the context books, and its default category.
    using journals::Source;
    const Source k = c.source;
    e.shift = k == Source::CashierTakings ? s.shift : 0;
    e.purchaseReturn = k == Source::PurchaseReturnRefund ? s.purchaseReturn : 0;
    e.purchase = k == Source::CashPurchase ? s.purchaseId : 0;
    e.salesReturn = k == Source::SalesReturnRefund ? s.salesReturn : 0;
    e.category = k == Source::CashierTakings         ? s.takings
                 : k == Source::PurchaseReturnRefund ? s.returnIn
                 : k == Source::CashPurchase         ? s.purchase
                 : k == Source::SalesReturnRefund    ? s.returnOut
                                                     : s.capital;
    return e;
}

} // namespace cashformfixtures
