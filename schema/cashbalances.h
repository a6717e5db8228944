#pragma once
// Every cash and bank account of the chart has its running-balance row (G9_saldokas), which
// the cash book books on: a database made or upgraded gets the rows its accounts lack, and
// the cash-book poster makes the row of an account marked later.

#include <QSqlDatabase>

namespace schema {

// Inserts a zero balance row for each cash or bank account without one (only for `account`
// when it is given); the number inserted.
int seedCashBalances(const QSqlDatabase &db, int account = 0);

} // namespace schema
