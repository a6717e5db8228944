#include "schema/startingchart.h"

#include "schema/cashbalances.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

namespace {

struct TypeRow {
    int id;
    const char *name;
};

struct SubRow {
    int id;
    const char *code;
    const char *name;
    int type;
    int aktiva;   // type 1: 0 current, 1 fixed assets
    int kasbank;  // type 1: 0 cash, 1 bank, 2 other
};

struct CategoryRow {
    int id;
    const char *kode;
    const char *nama;
    const char *tipe;
    const char *tipeakun;
    int tipeakun2;
};

struct RoleRow {
    const char *column;
    int id;
};

const QList<TypeRow> &types()
{
    // Types 4 and 5 must be named so: accounts copy the name, and the yearly income
    // statement selects its accounts by it.
    static const QList<TypeRow> rows{
        {ledgerid::TypeAssets, "Aktiva"},     {ledgerid::TypeLiabilities, "Kewajiban"},
        {ledgerid::TypeEquity, "Modal"},      {ledgerid::TypeRevenue, "Pendapatan"},
        {ledgerid::TypeExpenses, "Biaya"},
    };
    return rows;
}

const QList<SubRow> &subTypes()
{
    static const QList<SubRow> rows{
        {1, "1-1100", "Kas", 1, 0, 0},
        {2, "1-1200", "Bank", 1, 0, 1},
        {3, "1-1300", "Piutang", 1, 0, 2},
        {4, "1-1400", "Persediaan", 1, 0, 2},
        {5, "1-2100", "Aktiva Tetap", 1, 1, 2},
        {6, "2-1100", "Hutang Lancar", 2, 0, 2},
        {7, "3-1100", "Modal", 3, 0, 2},
        {8, "4-1100", "Pendapatan Usaha", 4, 0, 2},
        {9, "5-1100", "Harga Pokok", 5, 0, 2},
        {10, "5-2100", "Biaya Operasional", 5, 0, 2},
    };
    return rows;
}

const QList<CategoryRow> &categories()
{
    static const QList<CategoryRow> rows{
        {ledgerid::CategoryReceivableSettlement, "PP", "Pelunasan Piutang", "Masuk", "Aset", 1},
        {ledgerid::CategoryPayableSettlement, "PH", "Pembayaran Hutang", "Keluar", "Kewajiban", 2},
        {ledgerid::CategoryCashJournal, "JKB", "Jurnal Kas/Bank", "Masuk", "Pendapatan", 4},
    };
    return rows;
}

const QList<RoleRow> &roles()
{
    using namespace ledgerid;
    static const QList<RoleRow> rows{
        {"GL_Persediaan_Barang", Inventory},     {"GL_Utang_Dagang", TradePayable},
        {"GL_Utang_Konsinyasi", ConsignmentPayable}, {"GL_Jual_Tunai", CashSales},
        {"GL_Jual_Non_Tunai", NonCashSales},     {"GL_Piutang_Dagang", CreditReceivable},
        {"GL_Piutang_Konsinyasi", ConsignmentReceivable}, {"GL_Retur_Jual", SalesReturns},
        {"GL_Diskon_Jual", Promotion},           {"GL_Gaji", Salaries},
        {"GL_HPP", CostOfGoodsSold},             {"GL_Biaya_Lain", OtherExpenses},
        {"GL_Selisih_Plus", CashSurplus},        {"GL_Selisih_Minus", CashShortage},
        {"KAS_Piutang", CategoryReceivableSettlement}, {"KAS_Hutang", CategoryPayableSettlement},
    };
    return rows;
}

QString typeName(int type)
{
    for (const TypeRow &t : types())
        if (t.id == type)
            return QString::fromUtf8(t.name);
    return {};
}

const SubRow *subType(int id)
{
    for (const SubRow &s : subTypes())
        if (s.id == id)
            return &s;
    return nullptr;
}

bool taken(const QSqlDatabase &db, const QString &table, const QString &idColumn, int id, const QString &codeColumn,
           const QString &code)
{
    return exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? OR %3 = ?").arg(table, idColumn, codeColumn),
                  {id, code});
}

} // namespace

const QList<ChartAccount> &startingAccounts()
{
    using namespace ledgerid;
    static const QList<ChartAccount> rows{
        {CashierCapital, "1-1101", "Kas Modal Kasir", 1, "Kas", "", 0, 0},
        {ShopCash, "1-1102", "Kas Toko", 1, "Kas", "", 0, 0},
        {Bank, "1-1201", "Bank", 2, "Bank", "", 0, 0},
        {CreditReceivable, "1-1301", "Piutang Dagang", 3, "", "", 0, 0},
        {ConsignmentReceivable, "1-1302", "Piutang Konsinyasi", 3, "", "", 0, 0},
        {Inventory, "1-1401", "Persediaan Barang Dagang", 4, "", "", 0, 0},
        {BonusInventory, "1-1402", "Persediaan Barang Bonus Supplier", 4, "", "", 0, 0},
        {Equipment, "1-2101", "Peralatan Toko", 5, "", "", 0, 0},
        {TradePayable, "2-1101", "Hutang Dagang", 6, "", "", 0, 0},
        {ConsignmentPayable, "2-1102", "Hutang Konsinyasi", 6, "", "", 0, 0},
        {OwnerCapital, "3-1101", "Modal Pemilik", 7, "", "", 0, 0},
        {OwnerDrawings, "3-1102", "Prive Pemilik", 7, "", "", 1, OwnerCapital},
        {CurrentYearResult, "3-1103", "Laba Tahun Berjalan", 7, "", "laba", 0, 0},
        {CashSales, "4-1101", "Penjualan Tunai", 8, "", "", 0, 0},
        {NonCashSales, "4-1102", "Penjualan Non Tunai", 8, "", "", 0, 0},
        {SalesReturns, "4-1103", "Retur Penjualan", 8, "", "", 0, 0},
        {CashSurplus, "4-1104", "Selisih Lebih Kas", 8, "", "", 0, 0},
        {CostOfGoodsSold, "5-1101", "Harga Pokok Penjualan", 9, "", "", 0, 0},
        {PurchaseReturnCost, "5-1102", "HPP Retur Beli", 9, "", "", 0, 0},
        {ReplacementFromSupplier, "5-1103", "Ganti Barang Retur Beli", 9, "", "", 0, 0},
        {ReplacementFromSupplierCost, "5-1104", "HPP Ganti Barang Retur Jual", 9, "", "", 0, 0},
        {ReplacementForCustomerCost, "5-1105", "HPP Ganti Barang Retur Pelanggan", 9, "", "", 0, 0},
        {DamagedGoods, "5-2101", "Biaya Barang Rusak", 10, "", "", 0, 0},
        {Promotion, "5-2102", "Biaya Promosi", 10, "", "", 0, 0},
        {Salaries, "5-2103", "Biaya Gaji", 10, "", "", 0, 0},
        {OtherExpenses, "5-2104", "Biaya Lain-Lain", 10, "", "", 0, 0},
        {CashShortage, "5-2105", "Selisih Kurang Kas", 10, "", "", 0, 0},
    };
    return rows;
}

int seedStartingChart(const QSqlDatabase &db, Backend)
{
    const TableNames &n = tableNames();
    int written = 0;

    for (const TypeRow &t : types()) {
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idjenisperkiraan = ?").arg(n.Tbl_gljenis), {t.id}))
            continue;
        exec(db, QStringLiteral("INSERT INTO %1 (idjenisperkiraan, kodejenis, namajenis) VALUES (?, ?, ?)").arg(n.Tbl_gljenis),
             {t.id, t.id, QString::fromUtf8(t.name)});
        ++written;
    }

    for (const SubRow &s : subTypes()) {
        const QString code = QString::fromUtf8(s.code);
        if (taken(db, n.Tbl_glsub, QStringLiteral("idsubperkiraan"), s.id, QStringLiteral("kodesub"), code))
            continue;
        exec(db,
             QStringLiteral("INSERT INTO %1 (idsubperkiraan, kodesub, namasub, idjenis, kode, aktiva, kasbank) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)")
                 .arg(n.Tbl_glsub),
             {s.id, code, QString::fromUtf8(s.name), s.type, s.type, s.aktiva, s.kasbank});
        ++written;
    }

    for (const ChartAccount &a : startingAccounts()) {
        const QString code = QString::fromUtf8(a.code);
        if (taken(db, n.Tbl_glakun, QStringLiteral("idakungl"), a.id, QStringLiteral("kodeakun"), code))
            continue;
        const SubRow *sub = subType(a.subId);
        // The sub-type as the shop's chart holds it under that code.
        const QVariant idsub = scalar(db, QStringLiteral("SELECT idsubperkiraan FROM %1 WHERE kodesub = ?").arg(n.Tbl_glsub),
                                      {QString::fromUtf8(sub->code)});
        exec(db,
             QStringLiteral("INSERT INTO %1 (idakungl, kodeakun, namaakun, tipeakun, keterangan, kasbank, idsub, cs3, "
                            "cs2, suspended, peri) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
                 .arg(n.Tbl_glakun),
             {a.id, code, QString::fromUtf8(a.name), sub->type, typeName(sub->type), QString::fromUtf8(a.kasbank),
              idsub.isValid() ? idsub.toInt() : 0, QString::fromUtf8(a.cs3), a.cs2, a.peri});
        ++written;
    }

    for (const CategoryRow &c : categories()) {
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idperkiraan = ?").arg(n.Tbl_G9_perkiraan), {c.id}))
            continue;
        exec(db,
             QStringLiteral("INSERT INTO %1 (idperkiraan, kode, nama, tipe, tipeakun, tipeakun2, tampil) "
                            "VALUES (?, ?, ?, ?, ?, ?, 1)")
                 .arg(n.Tbl_G9_perkiraan),
             {c.id, QString::fromUtf8(c.kode), QString::fromUtf8(c.nama), QString::fromUtf8(c.tipe),
              QString::fromUtf8(c.tipeakun), c.tipeakun2});
        ++written;
    }

    if (!exists(db, QStringLiteral("SELECT 1 FROM %1").arg(n.Tbl_JVCtl_temp))) {
        exec(db, QStringLiteral("INSERT INTO %1 (NextJVID) VALUES (0)").arg(n.Tbl_JVCtl_temp));
        ++written;
    }

    // Roles and company references the shop has not set point at the starting accounts.
    for (const RoleRow &r : roles()) {
        const QString column = QString::fromUtf8(r.column);
        written += exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(n.Tbl_gl_setting_new, column), {r.id})
                       .numRowsAffected() > 0;
    }
    for (const char *column : {"RetEarningGLAccntID", "tutupnona"})
        written += exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(n.Tbl_G1_company, QString::fromUtf8(column)),
                        {ledgerid::CurrentYearResult})
                       .numRowsAffected() > 0;
    written += seedCashBalances(db);
    return written;
}

} // namespace schema
