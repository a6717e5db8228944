#pragma once
// What the loan list tests share: a loan type, a loan saved in the books of its opener (or
// an installment sale of a credit sale) and such a credit sale.

#include "cooperative/core/loans.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanfixture.h"

namespace {

enum class Book { Cash, Ledger, Sale };

int loanType(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan, periode, jumlahhari, harminbul, format, counter, akunkas, "
                           "akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, idadmanggota) "
                           "VALUES ('Bulanan', 3, 30, 2, 'PJ', 1, ?, ?, ?, ?, ?, ?, ?)"),
            {Cash, Receivable, Interest, Commission, Penalty, Risk, Admin});
    return dm.scalar(QStringLiteral("SELECT idperiode FROM G12_periode WHERE keterangan = 'Bulanan'")).toInt();
}

// The entry of a loan of `amount` in three installments with a 1 % commission and an admin
// fee, so that the payout brings its admin cash-book rows; an installment sale converts credit
// sale `saleId`.
coop::loans::Entry loanEntry(TDMInventory &dm, qint64 member, int type, Book book, const QDate &on = Day, Money amount = rp(900000),
                             qint64 saleId = 0)
{
    coop::loans::Entry e;
    e.context = book == Book::Ledger ? journals::windowLoan() : journals::menuLoan();
    e.transaction = book == Book::Sale ? coop::loans::Transaction::Sale : coop::loans::Transaction::Loan;
    e.saleId = saleId;
    e.memberId = member;
    e.memberCode = dm.scalar(QStringLiteral("SELECT sandi FROM G12_anggota WHERE idanggota = ?"), {member}).toString();
    e.memberName = dm.scalar(QStringLiteral("SELECT nama FROM G12_anggota WHERE idanggota = ?"), {member}).toString();
    e.type = type;
    e.tanggal = on;
    e.jam = Noon;
    e.amount = amount;
    e.count = 3;
    e.ratePercent = 1;
    e.commissionPercent = 1;
    e.admin = rp(5000);
    e.method = coop::schedule::Method::Flat;
    e.collateral.certificate = QStringLiteral("SHM 12");
    e.memo = QStringLiteral("memo");
    e.cashAccount = Cash;
    return e;
}

// That loan saved; its id.
inline qint64 saveLoan(TDMInventory &dm, qint64 member, int type, Book book, const QDate &on = Day, Money amount = rp(900000),
                       qint64 saleId = 0)
{
    const coop::loans::Saved s = coop::loans::saveLoan(dm, loanEntry(dm, member, type, book, on, amount, saleId));
    if (!s.save.ok())
        qFatal("%s", qPrintable(s.save.message));
    return s.id;
}

[[maybe_unused]] qint64 creditSale(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual2, sisa, lunas, idpembeli, idjadwal_angsuran) "
                           "VALUES ('J001', 900000, 900000, ?, 3, 1)"),
            {false});
    return dm.scalar(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE nojual = 'J001'")).toLongLong();
}

} // namespace
