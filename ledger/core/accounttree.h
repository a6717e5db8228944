#pragma once
// Adding, renaming and deleting accounts of the chart, and marking them as cash or bank
// accounts. Each is one transaction with its checks inside. An account that anything names
// (ledger totals or posted lines, journal lines posted or not, journal templates, default
// accounts, posting roles, cash-book rows or a cash balance with money on it) is never
// deleted: the rows naming it would point nowhere.
#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <QStringList>

namespace ledger {

extern const QString AccountTypeMissingText;    // "Tipe Perkiraan belum diisi"
extern const QString AccountSubTypeMissingText; // "Sub Jenis Perkiraan"
extern const QString AccountNumberMissingText;  // "Kode Perkiraan belum diisi"
extern const QString AccountNameMissingText;    // "Nama Perkiraan belum diisi"
extern const QString AccountCodeTakenText;      // "Kode perkiraan sudah ada"
extern const QString AccountSavedText;          // "Data Berhasil Disimpan"


// The lines of the notice when an account in use is deleted.
QStringList accountInUseNotice();
// The question before a delete, naming `code`.
QString deleteQuestionText(const QString &code);
// The question before account `code` is marked `mark` ("Kas", "Bank" or empty: neither).
QString cashMarkQuestionText(const QString &code, const QString &mark);

struct AccountInput {
    int id = 0;           // 0: a new account; else the account renamed
    int type = 0;
    int idsub = 0;
    QString number;       // the four digits after the sub-type's type number
    QString name;
    int peri = 0;         // "Prive" index; kept only for type 3
};

// The cash/bank mark a new account of sub-type `idsub` takes: "Kas", "Bank" or empty.
QString defaultMarkOfSubType(const core::DbContext &db, int idsub);

// Adds or renames an account. A new account takes the code "<type>-<number>", refused when
// taken, and its sub-type's mark (a cash or bank account gets its cash balance row). A rename
// keeps code, type, sub-type and mark. The saved result's id is the account's idakungl.
SaveResult saveAccount(core::DbContext db, const AccountInput &input);

// Deletes account `id`; refused with the in-use notice when anything names it.
SaveResult deleteAccount(core::DbContext db, int id);

// Marks account `id` "Kas", "Bank" or neither (empty); a cash or bank account gets its cash
// balance row, so cash saves always find one.
SaveResult setCashMark(core::DbContext db, int id, const QString &mark);

} // namespace ledger
