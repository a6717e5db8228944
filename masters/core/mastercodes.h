#pragma once
// Uniqueness of the codes and names of master rows, and the audit text of a master save.
// Each master table states how its codes compare: customers, suppliers, categories and
// sub-categories without regard to letter case, departments and payment means exactly.

#include "shell/core/liststatement.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace mastercodes {

enum class Compare { IgnoreCase, Exact };

struct Column {
    QString table;
    QString keyColumn;
    QString column;
    Compare compare;
};

// Whether a row of the table other than the one keyed `ownKey` (null for a new row) holds
// `value` in the column. The decision is made on the texts themselves, so it is the same on
// SQLite and on MariaDB, whose collations would match letter cases and trailing blanks.
// Throws schema::DbError.
bool taken(const QSqlDatabase &db, const Column &column, const QString &value, const QVariant &ownKey = QVariant());

// The checks of a master dialog's save, in this order: code required, name required, code
// unique, name unique. An empty message leaves its check out.
struct Rules {
    Column code;
    QString nameColumn;
    Compare nameCompare = Compare::IgnoreCase;
    QString missingCode;
    QString missingName;
    QString codeTaken;
    QString nameTaken;
    // The name conflict of an edit, where it reads differently; empty: `nameTaken`.
    QString nameTakenOnEdit;
};

// The rules of a table whose codes are unique without regard to letter case and whose names
// are required but may repeat.
Rules caseFreeCodes(const QString &table, const QString &keyColumn, const QString &codeColumn, const QString &nameColumn,
                    const QString &missingCode, const QString &missingName, const QString &codeTaken);

enum class Field { Code, Name };

struct Problem {
    Field field;
    QString message;
    bool taken;   // a uniqueness conflict, not a missing value
};

// The first check the input fails, if any; `ownKey` is the edited row's key (null for a new
// row). Required texts are judged without their surrounding blanks; uniqueness on the text
// as it will be stored. Throws schema::DbError.
std::optional<Problem> check(const QSqlDatabase &db, const Rules &rules, const QString &code, const QString &name,
                             const QVariant &ownKey = QVariant());

// A typed text as it is stored: an empty box as an empty text, never NULL, so that the
// uniqueness checks see it.
QString storedText(const QString &text);

// The statement as a reader of the audit log wants it: the values written in place of the
// "?" placeholders, texts quoted.
QString auditText(const BoundStatement &statement);

} // namespace mastercodes
