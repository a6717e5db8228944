#pragma once
// What the installment tests share: a monthly loan type with collectibility thresholds and a
// loan of 900,000 in three installments of 309,000 saved through the loan entry's core.

#include "cooperative/core/loans.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanfixture.h"

namespace {

constexpr int Rounding = ledgerid::ReplacementFromSupplier;

int addType(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan, periode, jumlahhari, harminbul, format, counter, akunkas, "
                           "akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, idadmanggota, akunstatus, "
                           "jmlharikuranglancar, jmlhariragu, jmlharimacet) "
                           "VALUES ('Bulanan', 3, 30, 2, 'PJ', 1, ?, ?, ?, ?, ?, ?, ?, ?, 30, 60, 90)"),
            {Cash, Receivable, Interest, Commission, Penalty, Risk, Admin, Rounding});
    return dm.scalar(QStringLiteral("SELECT idperiode FROM G12_periode WHERE keterangan = 'Bulanan'")).toInt();
}

// A loan of 900,000 in three monthly installments at 1 % flat: 300,000 + 9,000 each, a whole
// 500 with no rounding; what a payment brings beyond it is its rounding difference.
QString addLoan(TDMInventory &dm)
{
    coop::loans::Entry e;
    e.context = journals::windowLoan();
    e.memberId = addMember(dm);
    e.memberCode = QStringLiteral("A01");
    e.memberName = QStringLiteral("Siti Aminah");
    e.type = addType(dm);
    e.tanggal = Day;
    e.jam = Noon;
    e.amount = rp(900000);
    e.count = 3;
    e.ratePercent = 1;
    e.method = coop::schedule::Method::Flat;
    e.cashAccount = Cash;
    const coop::loans::Saved s = coop::loans::saveLoan(dm, e);
    if (!s.save.ok())
        qFatal("%s", qPrintable(s.save.message));
    return s.number;
}

} // namespace
