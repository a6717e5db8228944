#pragma once
// What the loan and installment tests share: the loan date, the time of entry, the accounts a
// loan type names and the member who borrows.

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"

#include <QDate>
#include <QTime>

namespace {

const QDate Day(2024, 1, 31);
const QTime Noon(9, 30, 0);
constexpr int Cash = ledgerid::ShopCash;
constexpr int Receivable = ledgerid::CreditReceivable;
constexpr int Interest = ledgerid::CashSales;
constexpr int Commission = ledgerid::NonCashSales;
constexpr int Penalty = ledgerid::CashSurplus;
constexpr int Risk = ledgerid::OwnerCapital;
constexpr int Admin = ledgerid::SalesReturns;

qint64 addMember(TDMInventory &dm, int status = 0)
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES ('A01', 'Siti Aminah', "
                           "'Jl. Mawar', 'Guru', ?)"),
            {status});
    return dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'A01'")).toLongLong();
}

} // namespace
