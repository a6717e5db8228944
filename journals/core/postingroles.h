#pragma once
// The posting-role map (gl_setting_new): one row telling the writers of journals and admin
// cash-book rows which ledger account ("GL_" columns) or which cash pos category ("KAS_"
// columns) stands for each role. The writers read a role at the moment they build the row
// that needs it, inside their save; a role that holds no account refuses the save with
// roleNotSetText() instead of booking on account or category 0.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QString>

namespace journals {

// The roles the writers read, by the column that holds them.
enum class Role {
    Inventory,               // GL_Persediaan_Barang
    TradePayable,            // GL_Utang_Dagang
    ConsignmentPayable,      // GL_Utang_Konsinyasi
    CashSales,               // GL_Jual_Tunai
    NonCashSales,            // GL_Jual_Non_Tunai
    TradeReceivable,         // GL_Piutang_Dagang
    ConsignmentReceivable,   // GL_Piutang_Konsinyasi
    SalesDiscount,           // GL_Diskon_Jual
    CostOfGoodsSold,         // GL_HPP
    OtherExpenses,           // GL_Biaya_Lain
    DrawerSurplus,           // GL_Selisih_Plus
    SavingsPayable,          // GL_Utang_Simpanan
    SavingsAdminFee,         // GL_Admin_Simpanan
    Salaries,                // GL_Gaji
    CategoryCashSales,       // KAS_Jual_Tunai
    CategoryPurchaseReturn,  // KAS_Retur_Beli
    CategoryCashPurchase,    // KAS_Beli_Tunai
    CategorySalesReturn,     // KAS_Retur_Jual
    CategoryCostOfGoodsSold, // KAS_HPP
    CategoryOtherExpenses,   // KAS_Biaya_Lain
    CategoryDrawerSurplus,   // KAS_Selisih_Plus
    CategoryCreditSales,     // KAS_Jual_Kredit
    CategoryConsignmentSales,// KAS_Jual_Konsi
    CategorySalesDiscount,   // KAS_Diskon_Jual
};

// The column of gl_setting_new that holds the role.
QString roleColumn(Role role);

// The refusal of a save whose role holds no account or category: the role by the caption of
// its box in the settings dialog, and where that dialog is.
QString roleNotSetText(Role role);

struct RoleValue {
    int id = 0;
    SaveResult refusal;       // saved() when the role is set
    bool ok() const { return refusal.ok(); }
};

// The role's account or category in the map's first row; refused when the map has no row
// or the role holds nothing (or 0).
RoleValue postingRole(const core::DbContext &db, Role role);

} // namespace journals
