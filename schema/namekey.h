#pragma once
// Texts compared without regard to letter case (codes, names, user names: the keys the
// catalogue marks so) are one text when they look the same, by one rule, comparedName(), on
// both backends. Neither engine says it alone: SQLite's lower() folds only ASCII letters, and
// the server's LIKE matches character by character, missing a ligature or an accent another
// client stored decomposed. So every database keeps comparedName() of each such text in a
// stored key column beside it (schema.h, keyColumnName()), with a plain index, and every unique
// check, lookup and search compares those; a save stores the texts in storedForm(). The file
// holds nothing that needs a function of the program's own, so any SQLite tool can check, dump
// and edit it (namekeys.h fills what such a tool, or the mariadb client, left out).

#include <QSqlDatabase>
#include <QString>

namespace schema {

// The form two texts are compared in: without blanks around, the characters that show nothing taken out (format
// characters, variation selectors, the grapheme joiner), compatibility forms as their plain
// letters ("ﬁ" as "fi", "Ａ" as "A", "²" as "2"), letter case folded ("İ" as "i" with its dot
// above). "Straße" and "Strasse", "ı" and "i" stay two texts, as they do on the server. This is
// the one rule of what makes two names one: every unique check, search and lookup of a name
// or code compares texts in this form, on both backends.
QString comparedName(const QString &text);

// The text as a save stores it: composed (NFC), without the invisible format characters
// that change nothing of what is shown. Joiners between letters or symbols of other scripts
// (they shape them) and direction marks in a text with right-to-left letters stay.
QString storedName(const QString &text);

// A name or code as every master stores it: storedName() without leading or trailing blanks.
QString storedForm(const QString &text);

// The name of the SQL function comparedName() is registered under.
inline constexpr const char *NameKeyFunction = "name_key";

// Registers `name_key` on the SQLite connection `db`. Databases of older versions keyed
// names by indexes on it; their upgrade needs it until those indexes are gone. Does nothing on
// another driver. False when the driver refused it.
bool addNameKeyFunction(const QSqlDatabase &db);

} // namespace schema
