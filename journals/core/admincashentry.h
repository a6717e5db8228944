#pragma once
// The admin cash entry of the journal menu: one movement of money into or out of a cash or
// bank account of the shop's administration, booked on a cash pos category as a row of the
// shop's cash book with its balance before and after, and the move of the account's balance
// row. No journal and no admin cash-book row. The direction is the category's.

#include "journals/core/cashbook.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace journals {

struct AdminCashEntry {
    QString direction;            // "Masuk" or "Keluar": the side the form offers
    int category = 0;
    int account = 0;              // the cash or bank account (glakun.idakungl)
    QDate tanggal;
    QString keterangan;
    Money jumlah;
    QTime jam;
    int operatorId = 0;
};

inline const QString FocusAdminCategory = QStringLiteral("dblkcbbPos");
inline const QString FocusAdminText = QStringLiteral("edtKeterangan");
inline const QString FocusAdminAmount = QStringLiteral("edtJumlah");
inline const QString FocusAdminAccount = QStringLiteral("dblkcbb2");

struct AdminCashSaved {
    SaveResult save;
    PostedCash cash;
};

// The checks in the form's order, then the row and the balance move in one transaction.
AdminCashSaved saveAdminCashEntry(core::DbContext db, const AdminCashEntry &entry);

} // namespace journals
