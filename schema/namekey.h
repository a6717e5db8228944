#pragma once
// Texts compared without regard to letter case (codes, names, user names: the unique keys the
// catalogue marks so) are one text on both backends when they look the same. The server's
// collation already takes a character and its decomposed form, a letter of another case and
// the marks nobody sees for one; SQLite's lower() folds only ASCII letters. So SQLite keys and
// compares such texts by comparedName(), registered on each of its connections as the SQL
// function `name_key`, and a save stores them in storedName()'s form.

#include <QSqlDatabase>
#include <QString>

namespace schema {

// The form two texts are compared in: the characters that show nothing taken out (format
// characters, variation selectors, the grapheme joiner), compatibility forms as their plain
// letters ("ﬁ" as "fi", "Ａ" as "A", "²" as "2"), letter case folded. "Straße" and "Strasse"
// stay two texts, as they do on the server.
QString comparedName(const QString &text);

// The text as a save stores it: composed (NFC), without the invisible format characters
// that change nothing of what is shown. Joiners between letters or symbols of other scripts
// (they shape them) and direction marks in a text with right-to-left letters stay.
QString storedName(const QString &text);

// The name of the SQL function comparedName() is registered under.
inline constexpr const char *NameKeyFunction = "name_key";

// Registers `name_key` on the SQLite connection `db`; a connection that writes rows keyed by
// it needs it. Does nothing on another driver. False when the driver refused it.
bool addNameKeyFunction(const QSqlDatabase &db);

} // namespace schema
