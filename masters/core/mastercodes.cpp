/*
 * Decides whether a code or name is already held by another row, runs the checks of a master
 * dialog in a fixed order, and renders a bound statement as text for the audit log. check() turns
 * a Rules value into Column questions and puts them to taken(), which lets SQL narrow the rows and
 * then compares the texts itself. Nothing is kept between calls; the rules come from the caller.
 */
#include "masters/core/mastercodes.h"

#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/sqlexec.h"
#include "shell/core/rowreader.h"
#include "shell/core/usagelog.h"

#include <QDate>
#include <QSqlQuery>

namespace mastercodes {

bool taken(const QSqlDatabase &db, const Column &c, const QString &value, const QVariant &ownKey)
{
    // The database narrows the rows down; the comparison that decides is made here.
    const bool exact = c.compare == Compare::Exact;
    const schema::Backend backend = schema::backendOf(db);
    // A text compared exactly is only narrowed by lower(): whatever it folds (ASCII letters
    // alone on SQLite, more under the server's collation), the exact comparison below decides.
    const QString match = exact ? QStringLiteral("lower(%1) = lower(?)").arg(c.column) : schema::nameMatch(c.column, backend);
    // Table and column names are pasted into the SQL, so they must come from program definitions;
    // only the value is bound.
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4").arg(c.keyColumn, c.column, c.table, match),
                               {exact ? value : schema::nameValue(value, backend)});
    // The typed value first takes its stored form, because the rows it is compared with are
    // already stored.
    const QString key = exact ? value : schema::comparedName(schema::storedForm(value));
    RowReader row(q);
    while (row.next()) {
        if (exact ? row.text(c.column) != value : schema::comparedName(row.text(c.column)) != key)
            continue;
        // The edited row itself is passed over and the loop goes on, so a second row with the same
        // text is still found.
        if (ownKey.isNull() || row.int64(c.keyColumn) != ownKey.toLongLong())
            return true;
    }
    return false;
}

std::optional<Problem> check(const QSqlDatabase &db, const Rules &rules, const QString &code, const QString &name,
                             const QVariant &ownKey)
{
    // Blank texts are refused first, before any query runs.
    if (!rules.missingCode.isEmpty() && code.trimmed().isEmpty())
        return Problem{Field::Code, rules.missingCode, false};
    if (!rules.missingName.isEmpty() && name.trimmed().isEmpty())
        return Problem{Field::Name, rules.missingName, false};
    if (!rules.codeTaken.isEmpty() && taken(db, rules.code, code, ownKey))
        return Problem{Field::Code, rules.codeTaken, true};
    if (!rules.nameTaken.isEmpty()) {
        // The name question borrows the table and key column of the code.
        const Column names{rules.code.table, rules.code.keyColumn, rules.nameColumn, rules.nameCompare};
        if (taken(db, names, name, ownKey)) {
            const bool edit = !ownKey.isNull() && !rules.nameTakenOnEdit.isEmpty();
            return Problem{Field::Name, edit ? rules.nameTakenOnEdit : rules.nameTaken, true};
        }
    }
    return std::nullopt;
}

Rules caseFreeCodes(const QString &table, const QString &keyColumn, const QString &codeColumn, const QString &nameColumn,
                    const QString &missingCode, const QString &missingName, const QString &codeTaken)
{
    Rules r;
    r.code = {table, keyColumn, codeColumn, Compare::IgnoreCase};
    r.nameColumn = nameColumn;
    r.missingCode = missingCode;
    r.missingName = missingName;
    r.codeTaken = codeTaken;
    return r;
}

// A null QString would be bound as SQL NULL.
QString storedText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

namespace {

QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        // Seventeen significant digits identify a double exactly, so 0.1 appears as
        // 0.10000000000000001; true appears as 1.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QLatin1Char('\'') + usagelog::dateText(v.toDate()) + QLatin1Char('\'');
    default:
        break;
    }
    QString text = v.toString();
    // O'Brien becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// A "?" inside a quoted SQL text is copied as it stands, and so is one left over when the values
// run out. A doubled quote flips the flag twice and so stays inside the text. Inserted values are
// not scanned again.
QString auditText(const BoundStatement &statement)
{
    QString out;
    int next = 0;
    bool quoted = false;
    for (const QChar ch : statement.sql) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (ch == QLatin1Char('?') && !quoted && next < statement.values.size())
            out += literal(statement.values.at(next++));
        else
            out += ch;
    }
    return out;
}

} // namespace mastercodes
