#pragma once
// Searches for part of a code or name. A typed text is matched literally: its own "%", "_"
// and the escape character must not act as wildcards, and "\" must mean the same on both
// backends (MariaDB treats it as LIKE's escape unless another escape character is named).
// Every "contains" search therefore uses the condition and the bound pattern from here.

#include "schema/dialect.h"
#include "schema/schema.h"

#include <QString>

namespace likepattern {

// "<column> LIKE ? ESCAPE '!'"; bind containsPattern(text) to the placeholder.
QString containsCondition(const QString &column);

// The bound pattern "%text%", with the text's "%", "_" and "!" preceded by "!".
QString containsPattern(const QString &text);

// A search for `text` in `column` of the catalogue's `table` (written `alias` + column in the
// statement): a name or code is compared as the keys compare (schema::searchedColumn()),
// another text as it is stored.
struct Search {
    QString condition;
    QString pattern;
};
Search search(const QString &table, const QString &column, const QString &text, schema::Backend backend,
              const QString &alias = {});

} // namespace likepattern
