/*
 * Rewrites a statement with "?" and ":name" placeholders into one that has only "?", with the
 * values in the order the placeholders occur, and runs it. Both run functions go through bind()
 * first, so a mismatch throws before the database sees the statement.
 */
#include "shell/core/liststatement.h"

#include "schema/sqlexec.h"

namespace liststatement {

namespace {

bool nameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool namePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

BoundStatement bind(const QString &sql, const QVariantList &values, const QVariantMap &named)
{
    BoundStatement out;
    out.sql.reserve(sql.size());
    qsizetype nextValue = 0;
    // Null outside quotes, otherwise the character that opened the quoted part and alone can close
    // it.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // Inside a literal or quoted name nothing is a placeholder; a doubled quote
            // stays inside.
            out.sql += c;
            // In 'it''s' the second quote closes the literal and the third opens it again at once.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out.sql += c;
        } else if (c == QLatin1Char('?')) {
            if (nextValue >= values.size())
                throw schema::DbError(QStringLiteral("Nilai parameter ke-%1 tidak ada").arg(nextValue + 1));
            out.values << values.at(nextValue++);
            out.sql += c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && nameStart(sql.at(i + 1))
                   && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            // A colon gets here only before a name start and not after another colon, so "::" is
            // copied unchanged.
            qsizetype end = i + 1;
            while (end < sql.size() && namePart(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            const auto it = named.constFind(name);
            if (it == named.constEnd())
                throw schema::DbError(QStringLiteral("Nilai parameter %1 tidak ada").arg(name));
            // Each occurrence adds its own value: "a = ? AND t >= :TGL1 AND u >= :TGL1" ends with
            // three "?" and three values.
            out.values << *it;
            out.sql += QLatin1Char('?');
            // The loop's ++i then goes on with the character right after the name.
            i = end - 1;
        } else {
            out.sql += c;
        }
    }
    // Only listed values are checked for leftovers; a named value the statement does not use is
    // ignored.
    if (nextValue != values.size())
        throw schema::DbError(QStringLiteral("Jumlah nilai parameter tidak cocok dengan perintah"));
    return out;
}

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QVariantMap &named)
{
    const BoundStatement b = bind(sql, values, named);
    return schema::exec(db, b.sql, b.values);
}

QSqlQuery runForwardOnly(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QVariantMap &named)
{
    const BoundStatement b = bind(sql, values, named);
    return schema::execForwardOnly(db, b.sql, b.values);
}

} // namespace liststatement
