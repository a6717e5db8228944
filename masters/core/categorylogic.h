#pragma once
// The small master tables edited by one code-and-name dialog each: categories, sub-
// categories (within a category), departments and the payment means of the cashier
// (card banks). Category and sub-category codes and names are unique without regard to
// letter case; department and payment-means codes compare exactly and names may repeat.

#include "shell/core/lookups.h"
#include "masters/core/mastercodes.h"

#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <QVariant>
#include <optional>

class TDMInventory;
struct Session;

namespace category {

enum class Table { Category, SubCategory, Department, CardBank };

struct Definition {
    mastercodes::Rules rules;
    int codeLength;
    int nameLength;
    QString codeLabel;
    QString nameLabel;
    // Column given by the opener on insert (the owning category of a sub-category).
    QString ownerColumn;
};

const Definition &definition(Table table);

std::optional<mastercodes::Problem> check(const QSqlDatabase &db, Table table, const QString &code,
                                          const QString &name, const QVariant &ownKey);
// The save of the dialog: check(), the row (insert when `ownKey` is null, with `owner` in the
// owner column where the table has one; else code and name of the row keyed `ownKey`) and the
// audit row (under the session's menu key) in one transaction of `dm` (mastersave::run()). A
// refusal writes nothing, also when another program stored the same code or name at the same
// moment.
SaveResult save(TDMInventory &dm, const Session &session, Table table, const QString &code, const QString &name,
                const QVariant &ownKey, const QVariant &owner = QVariant());

// The category search.
BoundStatement allCategories();
enum class SearchField { Kode, Nama };
// Categories whose code or name contains `text` as typed, ordered by name.
BoundStatement searchCategories(SearchField field, const QString &text, schema::Backend backend = lookups::sessionBackend());
// Categories with this name, compared in lower case.
BoundStatement categoriesNamed(const QString &name, schema::Backend backend = lookups::sessionBackend());

// Every payment means, as the payment dialog lists them.
BoundStatement allCardBanks();

} // namespace category
