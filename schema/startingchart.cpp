/*
 * Gives a database the general ledger it starts with: account types, sub-types, accounts, cash
 * categories, a counter row and the two settings rows that name accounts and categories for
 * postings. The rows are constant lists in this code, and seedStartingChart() walks them from the
 * types down, since accounts need their sub-types and settings need accounts and categories to
 * point at. Each step first looks for what is there and adds only what is lacking, so a shop's own
 * rows stay and a second run does not double them. Settings find their targets by code or name in
 * the database, not by the built-in ids.
 */
#include "schema/startingchart.h"

#include "schema/cashbalances.h"
#include "schema/dialect.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

namespace {

// The id goes into both the key and the code column of the types table. The name is used twice: in
// the type's own row and, through typeName(), as text in every account written here.
struct TypeRow {
    int id;
    const char *name;
};

// The id is what an account's subId refers to within this code. The database side is matched by
// code instead, because a shop may hold the same sub-type under another id.
struct SubRow {
    int id;
    const char *code;
    const char *name;
    int type;
    int aktiva;   // type 1: 0 current, 1 fixed assets
    int kasbank;  // type 1: 0 cash, 1 bank, 2 other
};

// tipe is the direction, Masuk for money in and Keluar for money out. tipeakun and tipeakun2 give
// the same class as text and as number, so they must agree: Aset 1, Kewajiban 2, Modal 3,
// Pendapatan 4, Biaya 5. The text for class 1 differs from the account type's name, Aktiva, so the
// two cannot stand in for each other.
struct CategoryRow {
    int id;
    const char *kode;
    const char *nama;
    const char *tipe;
    const char *tipeakun;
    int tipeakun2;
};

// A column of the default settings (glsetting) or of the posting-role map (gl_setting_new)
// and what it points at on a new database: a starting account, found by its code, or a cash
// pos category, found by its name.
struct SettingRow {
    // Only tells the two tables apart. seedStartingChart() compares it with "glsetting" and takes
    // the real table name from tableNames(); a row with any other text goes to the posting-role
    // table.
    const char *table;
    // Put into the UPDATE as text, because a column name cannot be bound as a parameter. It
    // therefore has to be a constant of this code and spelled as the table has it.
    const char *column;
    // Has to match a code in startingAccounts() or a name in one of the two category lists
    // exactly. A target that matches none raises no error: the column is just left unfilled.
    const char *target;
    bool category;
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

// The type of an account is not kept with the account but taken from its sub-type here, so
// changing a type in this list changes it for each new account below that sub-type.
const QList<SubRow> &subTypes()
{
    // Ids do not follow the order of the codes: 1-1500 has id 11 while 1-2100 has id 5. Accounts
    // refer to these ids, so renumbering a row moves its accounts to another sub-type. Rows of
    // types 2 to 5 carry 0 for aktiva and 2 for kasbank.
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
        {11, "1-1500", "Pajak Dibayar Di Muka", 1, 0, 2},
    };
    return rows;
}

// These keep the fixed ids of ledgerid, unlike the categories of settingCategories(). Settings may
// point at either kind, so a name must occur only once across both lists.
const QList<CategoryRow> &categories()
{
    static const QList<CategoryRow> rows{
        {ledgerid::CategoryReceivableSettlement, "PP", "Pelunasan Piutang", "Masuk", "Aset", 1},
        {ledgerid::CategoryPayableSettlement, "PH", "Pembayaran Hutang", "Keluar", "Kewajiban", 2},
        {ledgerid::CategoryCashJournal, "JKB", "Jurnal Kas/Bank", "Masuk", "Pendapatan", 4},
    };
    return rows;
}

// The categories the default settings point at; no statement names them by id, so the
// database numbers them.
const QList<CategoryRow> &settingCategories()
{
    // The 0 is a filler that the insert does not use. Codes PK01 to PK15 are money in and PK21 to
    // PK34 money out. Renaming a category here means renaming it in settings() too, where it is
    // the target.
    static const QList<CategoryRow> rows{
        {0, "PK01", "Setoran Uang Kasir", "Masuk", "Pendapatan", 4},
        {0, "PK02", "Penjualan Tunai", "Masuk", "Pendapatan", 4},
        {0, "PK03", "Pengembalian Modal Kasir", "Masuk", "Aset", 1},
        {0, "PK04", "Penjualan Kredit", "Masuk", "Pendapatan", 4},
        {0, "PK05", "Penjualan Konsinyasi", "Masuk", "Pendapatan", 4},
        {0, "PK06", "Uang Retur Pembelian", "Masuk", "Aset", 1},
        {0, "PK07", "Angsuran Penjualan", "Masuk", "Aset", 1},
        {0, "PK08", "Pendaftaran Simpanan", "Masuk", "Kewajiban", 2},
        {0, "PK09", "Setoran Simpanan", "Masuk", "Kewajiban", 2},
        {0, "PK10", "Selisih Lebih Kas", "Masuk", "Pendapatan", 4},
        {0, "PK11", "Penyesuaian Saldo Masuk", "Masuk", "Modal", 3},
        {0, "PK12", "Setoran Modal", "Masuk", "Modal", 3},
        {0, "PK13", "Provisi Pinjaman", "Masuk", "Pendapatan", 4},
        {0, "PK14", "Resiko Kredit", "Masuk", "Pendapatan", 4},
        {0, "PK15", "Administrasi Pinjaman", "Masuk", "Pendapatan", 4},
        {0, "PK21", "Pembelian Tunai", "Keluar", "Aset", 1},
        {0, "PK22", "Pembelian Kredit", "Keluar", "Kewajiban", 2},
        {0, "PK23", "Pembelian Konsinyasi", "Keluar", "Kewajiban", 2},
        {0, "PK24", "Uang Retur Penjualan", "Keluar", "Aset", 1},
        {0, "PK25", "Pemberian Modal Kasir", "Keluar", "Aset", 1},
        {0, "PK26", "Harga Pokok Penjualan", "Keluar", "Biaya", 5},
        {0, "PK27", "Pengeluaran Kasir", "Keluar", "Biaya", 5},
        {0, "PK28", "Selisih Kurang Kas", "Keluar", "Biaya", 5},
        {0, "PK29", "Diskon Penjualan", "Keluar", "Biaya", 5},
        {0, "PK30", "Pengambilan Simpanan", "Keluar", "Kewajiban", 2},
        {0, "PK31", "Gaji Karyawan", "Keluar", "Biaya", 5},
        {0, "PK32", "Penyesuaian Saldo Keluar", "Keluar", "Modal", 3},
        {0, "PK33", "Penarikan Modal", "Keluar", "Modal", 3},
        {0, "PK34", "Pinjaman Anggota", "Keluar", "Aset", 1},
    };
    return rows;
}

// Every column of both rows. The savings roles point at the cooperative's accounts and are
// filled with them (cooperativeseed.h).
const QList<SettingRow> &settings()
{
    // Several columns may share a target, and one subject may have a column in both tables: idhpp,
    // gl_biaya_hpp and GL_HPP all point at 5-1101. Moving a subject to another account means
    // changing each of its rows. The purchase columns, such as idpembelian and gl_beli_tunai,
    // point at the inventory account 1-1401 and not at an expense.
    static const char *const G = "glsetting";
    static const char *const R = "gl_setting_new";
    static const QList<SettingRow> rows{
        // Purchasing and sales accounts of the settings dialog.
        {G, "idhpp", "5-1101", false},
        {G, "idpersediaanbrg", "1-1401", false},
        {G, "idkasbeli", "1-1102", false},
        {G, "idutangdagang", "2-1101", false},
        {G, "idpotbeli", "4-1106", false},
        {G, "idppnmasukan", "1-1501", false},
        {G, "idreturbeli", "5-1106", false},
        {G, "idkasjual", "1-1101", false},
        {G, "idpiutangjual", "1-1301", false},
        {G, "idpotjual", "5-2106", false},
        {G, "idppnkeluaran", "2-1103", false},
        {G, "idreturjual", "4-1103", false},
        {G, "idpembelian", "1-1401", false},
        {G, "idpenjualan", "4-1101", false},
        {G, "idutangkonsinyasi", "2-1102", false},
        {G, "idjualjasa", "4-1105", false},
        // Cash categories of money in and out.
        {G, "kas_uang_kasir", "Pengembalian Modal Kasir", true},
        {G, "kas_retur_beli", "Uang Retur Pembelian", true},
        {G, "kas_piutang", "Pelunasan Piutang", true},
        {G, "kas_angsuran", "Angsuran Penjualan", true},
        {G, "kas_simpanan", "Pendaftaran Simpanan", true},
        {G, "kas_setoran", "Setoran Simpanan", true},
        {G, "kas_beli", "Pembelian Tunai", true},
        {G, "kas_retur_jual", "Uang Retur Penjualan", true},
        {G, "kas_hutang", "Pembayaran Hutang", true},
        {G, "kas_ambil", "Pengambilan Simpanan", true},
        {G, "kas_modal", "Pemberian Modal Kasir", true},
        {G, "kas_gaji", "Gaji Karyawan", true},
        // The cashier's float: handed out from and returned to its own cash account.
        {G, "id_modal_kas", "1-1101", false},
        {G, "id_piutang_konsi", "1-1302", false},
        {G, "gl_beli_tunai", "1-1401", false},
        {G, "gl_beli_kredit", "1-1401", false},
        {G, "gl_beli_konsi", "1-1401", false},
        {G, "gl_retur_beli", "5-1106", false},
        {G, "gl_jual_tunai", "4-1101", false},
        {G, "gl_jual_kredit", "4-1102", false},
        {G, "gl_jual_konsi", "4-1102", false},
        {G, "gl_retur_jual", "4-1103", false},
        // The categories a pick of the cash form starts with; each of the class the pick sets.
        {G, "ct_beli_tunai", "Pembelian Tunai", true},
        {G, "ct_beli_kredit", "Pembelian Kredit", true},
        {G, "ct_beli_konsi", "Pembelian Konsinyasi", true},
        {G, "ct_retur_beli", "Uang Retur Pembelian", true},
        {G, "ct_jual_tunai", "Setoran Uang Kasir", true},
        {G, "ct_jual_kredit", "Penjualan Kredit", true},
        {G, "ct_jual_konsi", "Penjualan Konsinyasi", true},
        {G, "ct_retur_jual", "Uang Retur Penjualan", true},
        {G, "gl_biaya_hpp", "5-1101", false},
        {G, "gl_biaya_promosi", "5-2102", false},
        {G, "gl_biaya_selisih", "5-2105", false},
        {G, "ct_biaya_hpp", "Harga Pokok Penjualan", true},
        {G, "ct_biaya_promosi", "Diskon Penjualan", true},
        {G, "ct_biaya_selisih", "Selisih Kurang Kas", true},
        {G, "setor_modal", "Setoran Modal", true},
        {G, "tarik_modal", "Penarikan Modal", true},

        {R, "GL_Persediaan_Barang", "1-1401", false},
        {R, "GL_Utang_Dagang", "2-1101", false},
        {R, "GL_Utang_Konsinyasi", "2-1102", false},
        {R, "GL_PPn_Masukan", "1-1501", false},
        {R, "GL_Potongan_Hutang", "4-1106", false},
        {R, "GL_Retur_Beli", "5-1106", false},
        {R, "GL_Diskon_Beli", "4-1106", false},
        {R, "GL_Jual_Tunai", "4-1101", false},
        {R, "GL_Jual_Non_Tunai", "4-1102", false},
        {R, "GL_Piutang_Dagang", "1-1301", false},
        {R, "GL_Piutang_Konsinyasi", "1-1302", false},
        {R, "GL_PPn_Keluaran", "2-1103", false},
        {R, "GL_Potongan_Putang", "5-2106", false},
        {R, "GL_Retur_Jual", "4-1103", false},
        {R, "GL_Diskon_Jual", "5-2102", false},
        {R, "GL_Gaji", "5-2103", false},
        {R, "KAS_Jual_Tunai", "Penjualan Tunai", true},
        {R, "KAS_Retur_Beli", "Uang Retur Pembelian", true},
        {R, "KAS_Piutang", "Pelunasan Piutang", true},
        {R, "KAS_Angsuran", "Angsuran Penjualan", true},
        {R, "KAS_Simpanan", "Setoran Simpanan", true},
        {R, "Kas_Saldo_Masuk", "Penyesuaian Saldo Masuk", true},
        {R, "KAS_Beli_Tunai", "Pembelian Tunai", true},
        {R, "KAS_Retur_Jual", "Uang Retur Penjualan", true},
        {R, "KAS_Hutang", "Pembayaran Hutang", true},
        {R, "KAS_Modal_Kasir", "Pemberian Modal Kasir", true},
        {R, "KAS_Ambil", "Pengambilan Simpanan", true},
        {R, "Kas_Saldo_Keluar", "Penyesuaian Saldo Keluar", true},
        {R, "Kas_Gaji", "Gaji Karyawan", true},
        {R, "GL_HPP", "5-1101", false},
        {R, "KAS_HPP", "Harga Pokok Penjualan", true},
        {R, "GL_Biaya_Lain", "5-2104", false},
        {R, "GL_Selisih_Plus", "4-1104", false},
        {R, "GL_Selisih_Minus", "5-2105", false},
        {R, "KAS_Biaya_Lain", "Pengeluaran Kasir", true},
        {R, "KAS_Selisih_Plus", "Selisih Lebih Kas", true},
        {R, "KAS_Selisih_Minus", "Selisih Kurang Kas", true},
        {R, "KAS_Jual_Kredit", "Penjualan Kredit", true},
        {R, "KAS_Jual_Konsi", "Penjualan Konsinyasi", true},
        {R, "KAS_Diskon_Jual", "Diskon Penjualan", true},
        {R, "KAS_Piutang_Anggota", "Pinjaman Anggota", true},
        {R, "KAS_Provisi", "Provisi Pinjaman", true},
        {R, "KAS_Resiko_Kredit", "Resiko Kredit", true},
        {R, "KAS_Administrasi", "Administrasi Pinjaman", true},
        {R, "GL_Piutang_Anggota", "1-1303", false},
        {R, "GL_Provisi", "4-1107", false},
        {R, "GL_Resiko_Kredit", "4-1108", false},
        {R, "GL_Administrasi", "4-1109", false},
    };
    return rows;
}

// Reads the built-in list, not the database: where a shop has renamed a type, accounts added later
// still get the name from types(), which the income statement selects by.
QString typeName(int type)
{
    for (const TypeRow &t : types())
        if (t.id == type)
            return QString::fromUtf8(t.name);
    return {};
}

// The pointer leads into a static list that is never changed, so it stays valid for the rest of
// the program. The same holds for settingCategory() and startingAccount().
const SubRow *subType(int id)
{
    for (const SubRow &s : subTypes())
        if (s.id == id)
            return &s;
    return nullptr;
}

// True when either the id or the code is in use, even by two different rows. Both have to be free:
// an insert with a used id would collide with the shop's row, and one with a used code would give
// the chart two rows under it.
bool taken(const QSqlDatabase &db, const QString &table, const QString &idColumn, int id, const QString &codeColumn,
           const QString &code)
{
    return exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? OR %3 = ?").arg(table, idColumn, codeColumn),
                  {id, code});
}

// Declared ahead because settingTarget() calls it before its definition.
const ChartAccount *startingAccount(const QString &code);

// Finds the built-in row, which tells settingTarget() the direction and class to insist on. The id
// is not taken from it, since the categories of the second list have none.
const CategoryRow *settingCategory(const QString &name)
{
    // The fixed categories are searched as well because settings name them too: kas_piutang and
    // KAS_Piutang point at "Pelunasan Piutang", which is in this list only.
    for (const CategoryRow &c : categories())
        if (QString::fromUtf8(c.nama) == name)
            return &c;
    for (const CategoryRow &c : settingCategories())
        if (QString::fromUtf8(c.nama) == name)
            return &c;
    return nullptr;
}

// The id a setting row points at, or nothing when its account or category is missing or is
// no longer of the kind the setting needs.
QVariant settingTarget(const QSqlDatabase &db, const SettingRow &r)
{
    const TableNames &n = tableNames();
    const QString target = QString::fromUtf8(r.target);
    if (r.category) {
        const CategoryRow *c = settingCategory(target);
        if (!c)
            return {};
        // The name alone is not enough. If the shop turned "Setoran Modal" from Masuk to Keluar,
        // or gave it a class other than 3, no row matches, scalar() returns an invalid value and
        // the setting stays empty rather than pointing at a category of the wrong kind.
        return scalar(db, QStringLiteral("SELECT idperkiraan FROM %1 WHERE nama = ? AND tipe = ? AND tipeakun2 = ?").arg(n.Tbl_G9_perkiraan),
                      {target, QString::fromUtf8(c->tipe), c->tipeakun2});
    }
    const ChartAccount *a = startingAccount(target);
    if (!a)
        return {};
    // Looks at the first character of the mark, so kasbank must never be a null pointer. The query
    // below knows only the marks Kas and Bank; a starting account with another text would count as
    // cash here but not there, and would never be found.
    const bool cash = *a->kasbank != 0;
    // The first digit of the code is the expected type. For idkasjual the target 1-1101 gives type
    // 1 and, as its mark is Kas, cash 1; a shop that cleared the mark or changed the type gets no
    // match. The CASE turns the stored mark into 1 or 0 for that comparison, with NULL and
    // surrounding blanks allowed for.
    return scalar(db,
                  QStringLiteral("SELECT idakungl FROM %1 WHERE kodeakun = ? AND tipeakun = ? AND "
                                 "(CASE WHEN TRIM(COALESCE(kasbank, '')) IN ('Kas', 'Bank') THEN 1 ELSE 0 END) = ?")
                      .arg(n.Tbl_glakun),
                  {target, target.left(1).toInt(), cash ? 1 : 0});
}

const ChartAccount *startingAccount(const QString &code)
{
    for (const ChartAccount &a : startingAccounts())
        if (QString::fromUtf8(a.code) == code)
            return &a;
    return nullptr;
}

} // namespace

const QList<ChartAccount> &startingAccounts()
{
    using namespace ledgerid;
    // Each code must begin with the digit of its sub-type's type, because settingTarget() derives
    // the type from it: 5-2106 lies under sub-type 10, which is of type 5. Each sub-type number
    // must exist in subTypes(), and ids and codes must be unique, or taken() would skip the later
    // row.
    static const QList<ChartAccount> rows{
        {CashierCapital, "1-1101", "Kas Modal Kasir", 1, "Kas", "", 0, 0},
        {ShopCash, "1-1102", "Kas Toko", 1, "Kas", "", 0, 0},
        {Bank, "1-1201", "Bank", 2, "Bank", "", 0, 0},
        {CreditReceivable, "1-1301", "Piutang Dagang", 3, "", "", 0, 0},
        {ConsignmentReceivable, "1-1302", "Piutang Konsinyasi", 3, "", "", 0, 0},
        {MemberLoans, "1-1303", "Piutang Anggota", 3, "", "", 0, 0},
        {Inventory, "1-1401", "Persediaan Barang Dagang", 4, "", "", 0, 0},
        {BonusInventory, "1-1402", "Persediaan Barang Bonus Supplier", 4, "", "", 0, 0},
        {PurchaseTax, "1-1501", "PPn Masukan", 11, "", "", 0, 0},
        {Equipment, "1-2101", "Peralatan Toko", 5, "", "", 0, 0},
        {TradePayable, "2-1101", "Hutang Dagang", 6, "", "", 0, 0},
        {ConsignmentPayable, "2-1102", "Hutang Konsinyasi", 6, "", "", 0, 0},
        {SalesTax, "2-1103", "PPn Keluaran", 6, "", "", 0, 0},
        {OwnerCapital, "3-1101", "Modal Pemilik", 7, "", "", 0, 0},
        {OwnerDrawings, "3-1102", "Prive Pemilik", 7, "", "", 1, OwnerCapital},
        {CurrentYearResult, "3-1103", "Laba Tahun Berjalan", 7, "", "laba", 0, 0},
        {CashSales, "4-1101", "Penjualan Tunai", 8, "", "", 0, 0},
        {NonCashSales, "4-1102", "Penjualan Non Tunai", 8, "", "", 0, 0},
        {SalesReturns, "4-1103", "Retur Penjualan", 8, "", "", 0, 0},
        {CashSurplus, "4-1104", "Selisih Lebih Kas", 8, "", "", 0, 0},
        {ServiceSales, "4-1105", "Penjualan Jasa", 8, "", "", 0, 0},
        {PurchaseDiscount, "4-1106", "Potongan Pembelian", 8, "", "", 0, 0},
        {LoanCommission, "4-1107", "Pendapatan Provisi", 8, "", "", 0, 0},
        {CreditRiskFee, "4-1108", "Pendapatan Resiko Kredit", 8, "", "", 0, 0},
        {LoanAdministration, "4-1109", "Pendapatan Administrasi Pinjaman", 8, "", "", 0, 0},
        {CostOfGoodsSold, "5-1101", "Harga Pokok Penjualan", 9, "", "", 0, 0},
        {PurchaseReturnCost, "5-1102", "HPP Retur Beli", 9, "", "", 0, 0},
        {ReplacementFromSupplier, "5-1103", "Ganti Barang Retur Beli", 9, "", "", 0, 0},
        {ReplacementFromSupplierCost, "5-1104", "HPP Ganti Barang Retur Jual", 9, "", "", 0, 0},
        {ReplacementForCustomerCost, "5-1105", "HPP Ganti Barang Retur Pelanggan", 9, "", "", 0, 0},
        {PurchaseReturns, "5-1106", "Retur Pembelian", 9, "", "", 0, 0},
        {DamagedGoods, "5-2101", "Biaya Barang Rusak", 10, "", "", 0, 0},
        {Promotion, "5-2102", "Biaya Promosi", 10, "", "", 0, 0},
        {Salaries, "5-2103", "Biaya Gaji", 10, "", "", 0, 0},
        {OtherExpenses, "5-2104", "Biaya Lain-Lain", 10, "", "", 0, 0},
        {CashShortage, "5-2105", "Selisih Kurang Kas", 10, "", "", 0, 0},
        {SettlementDiscount, "5-2106", "Potongan Penjualan", 10, "", "", 0, 0},
    };
    return rows;
}

// Opens no transaction of its own. A failing statement throws DbError and leaves the steps before
// it done, so a caller that wants all or nothing has to wrap the call in one. The backend matters
// only for inserting the rows of defaults.
int seedStartingChart(const QSqlDatabase &db, Backend backend)
{
    const TableNames &n = tableNames();
    int written = 0;

    // Types are matched by id alone, so a type the shop has renamed keeps its new name.
    for (const TypeRow &t : types()) {
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE idjenisperkiraan = ?").arg(n.Tbl_gljenis), {t.id}))
            continue;
        exec(db, QStringLiteral("INSERT INTO %1 (idjenisperkiraan, kodejenis, namajenis) VALUES (?, ?, ?)").arg(n.Tbl_gljenis),
             {t.id, t.id, QString::fromUtf8(t.name)});
        ++written;
    }

    for (const SubRow &s : subTypes()) {
        const QString code = QString::fromUtf8(s.code);
        // A sub-type is skipped as well when only its id is in use under another code. The
        // accounts below then find no sub-type by that code.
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
        // Used without a check for null, which holds as long as each subId in startingAccounts()
        // has its row in subTypes().
        const SubRow *sub = subType(a.subId);
        // The sub-type as the shop's chart holds it under that code.
        const QVariant idsub = scalar(db, QStringLiteral("SELECT idsubperkiraan FROM %1 WHERE kodesub = ?").arg(n.Tbl_glsub),
                                      {QString::fromUtf8(sub->code)});
        // The type and its name come from the built-in sub-type, but idsub is the id the database
        // has for that code. If the shop keeps 1-2100 under id 40, Peralatan Toko gets 40 and not
        // 5; if it has no such code, the account is still written, with idsub 0.
        exec(db,
             QStringLiteral("INSERT INTO %1 (idakungl, kodeakun, namaakun, tipeakun, keterangan, kasbank, idsub, cs3, "
                            "cs2, suspended, peri) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
                 .arg(n.Tbl_glakun),
             {a.id, code, QString::fromUtf8(a.name), sub->type, typeName(sub->type), QString::fromUtf8(a.kasbank),
              idsub.isValid() ? idsub.toInt() : 0, QString::fromUtf8(a.cs3), a.cs2, a.peri});
        ++written;
    }

    // Written before the categories without an id: were those first, the database could give one
    // of them a number that is fixed here, and the check by id would then skip the fixed category.
    // The check ignores code and name, so a shop's own row under such an id stays.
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
    // A category whose code or name the shop has taken already is left as the shop made it.
    for (const CategoryRow &c : settingCategories()) {
        if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE kode = ? OR nama = ?").arg(n.Tbl_G9_perkiraan),
                   {QString::fromUtf8(c.kode), QString::fromUtf8(c.nama)}))
            continue;
        // No id is given, so the database assigns one. That is why the settings have to look the
        // category up by name afterwards.
        exec(db,
             QStringLiteral("INSERT INTO %1 (kode, nama, tipe, tipeakun, tipeakun2, tampil) VALUES (?, ?, ?, ?, ?, 1)")
                 .arg(n.Tbl_G9_perkiraan),
             {QString::fromUtf8(c.kode), QString::fromUtf8(c.nama), QString::fromUtf8(c.tipe), QString::fromUtf8(c.tipeakun),
              c.tipeakun2});
        ++written;
    }

    // Any row at all prevents the insert, so a counter already in use is never set back to 0.
    if (!exists(db, QStringLiteral("SELECT 1 FROM %1").arg(n.Tbl_JVCtl_temp))) {
        exec(db, QStringLiteral("INSERT INTO %1 (NextJVID) VALUES (0)").arg(n.Tbl_JVCtl_temp));
        ++written;
    }

    // Both rows exist before their columns are filled.
    for (const QString &table : {n.Tbl_glsetting, n.Tbl_gl_setting_new}) {
        // The UPDATE statements below only change rows that exist; with an empty table they would
        // succeed and fill nothing. The new row holds the table's defaults, and its columns are
        // filled where those are NULL or 0.
        if (exists(db, QStringLiteral("SELECT 1 FROM %1").arg(table)))
            continue;
        exec(db, SqlDialect(backend).insertDefaultRow(table));
        ++written;
    }
    // A column the shop has not set points at its starting account or category, when that is
    // still what the starting chart made it: an account of the same type and the same cash
    // mark under its code, a category of the same direction and class under its name.
    for (const SettingRow &r : settings()) {
        // Looked up afresh for each column, after all accounts and categories are written, so the
        // id is the one in this database. With no valid target the column is passed over and can
        // be filled by a later run.
        const QVariant target = settingTarget(db, r);
        if (!target.isValid())
            continue;
        const QString table = QString::fromLatin1(r.table) == QLatin1String("glsetting") ? n.Tbl_glsetting : n.Tbl_gl_setting_new;
        // Both NULL and 0 count as not set; any other value is the shop's choice and stays. The
        // comparison makes the result 0 or 1, so each filled column adds one to the count however
        // many rows changed, and a driver that reports -1 for an unknown number adds nothing.
        written += exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR %2 = 0").arg(table, QString::fromLatin1(r.column)),
                        {target})
                       .numRowsAffected()
                   > 0;
    }
    // Here only NULL counts as not set, so a stored 0 is kept, unlike in the settings above. The
    // company row is not created here: with an empty table both updates change nothing and add
    // nothing.
    for (const char *column : {"RetEarningGLAccntID", "tutupnona"})
        written += exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(n.Tbl_G1_company, QString::fromUtf8(column)),
                        {ledgerid::CurrentYearResult})
                       .numRowsAffected() > 0;
    // Comes after the accounts and settings are in place, and its result is added to the count.
    written += seedCashBalances(db);
    // The sum mixes inserted rows with filled columns, so it tells whether and roughly how much
    // was changed, not how many rows the tables gained.
    return written;
}

} // namespace schema
