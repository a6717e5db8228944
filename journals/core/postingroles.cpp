/*
 * Finds the ledger account or cash category that a posting role is set to. columns() maps a role
 * to its column in the settings table, roleColumn() searches that map, and postingRole() reads the
 * column and returns the id together with a result that is either saved or a refusal. The refusal
 * text comes from settingNotSetText(), so it names the setting as the settings dialog does.
 */
#include "journals/core/postingroles.h"

#include "journals/core/defaultaccounts.h"

#include <array>
#include <utility>

namespace journals {

namespace {

// The size is part of the type: raise it with a new role. Too many entries do not compile, but too
// few leave trailing pairs with a null name and a zero role.
const std::array<std::pair<Role, const char *>, 24> &columns()
{
    static const std::array<std::pair<Role, const char *>, 24> c{{
        {Role::Inventory, "GL_Persediaan_Barang"},
        {Role::TradePayable, "GL_Utang_Dagang"},
        {Role::ConsignmentPayable, "GL_Utang_Konsinyasi"},
        {Role::CashSales, "GL_Jual_Tunai"},
        {Role::NonCashSales, "GL_Jual_Non_Tunai"},
        {Role::TradeReceivable, "GL_Piutang_Dagang"},
        {Role::ConsignmentReceivable, "GL_Piutang_Konsinyasi"},
        {Role::SalesDiscount, "GL_Diskon_Jual"},
        {Role::CostOfGoodsSold, "GL_HPP"},
        {Role::OtherExpenses, "GL_Biaya_Lain"},
        {Role::DrawerSurplus, "GL_Selisih_Plus"},
        {Role::SavingsPayable, "GL_Utang_Simpanan"},
        {Role::SavingsAdminFee, "GL_Admin_Simpanan"},
        {Role::Salaries, "GL_Gaji"},
        {Role::CategoryCashSales, "KAS_Jual_Tunai"},
        {Role::CategoryPurchaseReturn, "KAS_Retur_Beli"},
        {Role::CategoryCashPurchase, "KAS_Beli_Tunai"},
        {Role::CategorySalesReturn, "KAS_Retur_Jual"},
        {Role::CategoryCostOfGoodsSold, "KAS_HPP"},
        {Role::CategoryOtherExpenses, "KAS_Biaya_Lain"},
        {Role::CategoryDrawerSurplus, "KAS_Selisih_Plus"},
        {Role::CategoryCreditSales, "KAS_Jual_Kredit"},
        {Role::CategoryConsignmentSales, "KAS_Jual_Konsi"},
        {Role::CategorySalesDiscount, "KAS_Diskon_Jual"},
    }};
    return c;
}

} // namespace

// A role without an entry gives an empty name, which postingRole() would put into its SELECT, so a
// new role needs its entry in columns() first.
QString roleColumn(Role role)
{
    for (const auto &[r, column] : columns())
        if (r == role)
            return QString::fromLatin1(column);
    return {};
}

QString roleNotSetText(Role role)
{
    return settingNotSetText(roleColumn(role));
}

RoleValue postingRole(const core::DbContext &db, Role role)
{
    // The map has one row; a second one changes nothing, as the first is the one read.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2").arg(roleColumn(role), db.names().Tbl_gl_setting_new));
    // A NULL column converts to 0 and is then refused below, like a table without a row.
    RoleValue v;
    if (q.next())
        v.id = q.value(0).toInt();
    // Just a positive id counts as set. The refusal field is filled either way, so callers test it
    // before they book on the id.
    v.refusal = v.id > 0 ? SaveResult::saved() : SaveResult::refusal(roleNotSetText(role));
    return v;
}

} // namespace journals
