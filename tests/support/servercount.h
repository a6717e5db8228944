#pragma once
// What a piece of work sends the test server: the statements the server counts for the
// connection (its session's "Questions"), so a test can tell that a save's statements do not
// grow with its lines.

#include "schema/sqlexec.h"

#include <QSqlDatabase>
#include <QTest>
#include <functional>
#include <utility>

// How many statements `db` sends while `work` runs; -1 where the server does not say.
inline int statementsSent(const QSqlDatabase &db, const std::function<void()> &work)
{
    const auto questions = [&db] {
        QSqlQuery q = schema::exec(db, QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
        return q.next() ? q.value(1).toInt() : -1;
    };
    const int before = questions();
    work();
    const int after = questions();
    // The second reading counts itself; the first did not.
    return before < 0 || after < 0 ? -1 : after - before - 1;
}

// `saves(lines)` stores a document of that many lines and edits it, and gives the statements
// of each save: those of a document of `many` lines are those of a document of one.
inline void sameStatementsForManyLines(const std::function<std::pair<int, int>(int lines)> &saves, int many)
{
    const auto [one, oneEdited] = saves(1);
    const auto [more, moreEdited] = saves(many);
    QVERIFY(one > 0);
    QCOMPARE(more, one);
    QCOMPARE(moreEdited, oneEdited);
}
