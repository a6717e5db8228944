#pragma once
// Savings types (G13_tabungan) and loan types (G12_periode): each names ledger accounts for
// members and for non-members, a number prefix and a name that no other type holds (compared
// exactly). Both editors share the order of their checks and their save; each type table
// is described by a Definition.

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDMInventory;
struct Session;

namespace coop::types {

// Which accounts of the chart a choice offers.
enum class AccountKind {
    Cash,             // type 1 (asset)
    Savings,          // types 2 and 3 (liability, equity)
    Income,           // type 4
    Expense,          // type 5
    Equity,           // type 3
};

struct AccountChoice {
    QString box;       // objectName of the choice
    QString column;
    QString caption;
    QString missing;   // the refusal while nothing is chosen
    int page;          // 0 "Anggota", 1 "Non Anggota", -1 below the pages
    AccountKind kind;
};

struct Definition {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString prefixColumn;
    QString missingName;
    QString missingPrefix;
    QString nameTaken;
    QString auditAction;
    QList<AccountChoice> accounts;   // in the order of their checks
};

const Definition &savingsTypes();
const Definition &loanTypes();
// Every type, as the table holds them.
BoundStatement allRows(const Definition &d);

// What a type editor holds: name, prefix, the chosen accounts by column (0 or missing: none)
// and the table's other columns with their values.
struct Input {
    QString name;
    QString prefix;
    QHash<QString, int> accounts;
    QVariantHash others;
};

struct Problem {
    QString message;
    QString field;   // objectName
    int page;        // the page to show first; -1 none
};

// The first check the input fails: name, prefix, then every account in the definition's order.
std::optional<Problem> check(const Definition &d, const Input &input);

// The save in one transaction: check(), the name not held by another type (exactly as
// typed; refused with the definition's text and the caption "Error"), the row (insert when
// `ownKey` is null, else update of that type; the counter is never written) and the audit row.
SaveResult save(TDMInventory &dm, const Session &session, const Definition &d, const Input &input,
                const QVariant &ownKey);

struct Account {
    int id = 0;
    QString name;
};
// The accounts a choice offers, by code.
QList<Account> accounts(const core::DbContext &db, AccountKind kind);

// Savings kinds (jenissimp): "Pokok", "Wajib", "Sukarela", "Berjangka". New types are
// voluntary; a type keeps its kind.
QStringList savingsKinds();
// Whether the editor lets the name and the rate of a type of `kind` change. Principal and
// compulsory savings earn nothing; a time deposit keeps the rate it has.
bool savingsNameEditable(int kind);
bool savingsRateEditable(int kind);
bool savingsRateForcedToZero(int kind);
// Member and non-member accounts of a kind: principal and compulsory savings are capital of
// members only.
bool savingsHasNonMembers(int kind);
QString savingsCaption(int kind);   // "Simpanan [Kewajiban]" or "Simpanan [Modal]"

// Account numbers: a savings account is the number prefix setting, the type's prefix and the
// serial (counter + 1) in at least four digits ("7SK0042"); a loan the type's prefix, the
// number prefix setting, the year's last two digits and the serial ("PJ7240042").
QString savingsNumber(const QString &numberPrefix, const QString &typePrefix, int counter);
QString loanNumber(const QString &typePrefix, const QString &numberPrefix, int year, int counter);
// What the editors show for a number not drawn yet: the serial as "xxxx".
QString savingsNumberPreview(const QString &numberPrefix, const QString &typePrefix);
QString loanNumberPreview(const QString &typePrefix, const QString &numberPrefix, int year);

// Loan schedule kinds: "Harian", "Mingguan", "Bulanan" and their days per installment.
QStringList scheduleKinds();
int daysOfScheduleKind(int kind);
int scheduleKindOfDays(int days);

// The company's fiscal year.
int fiscalYear(const core::DbContext &db);

} // namespace coop::types
