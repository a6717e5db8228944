/*
 * Turns a click on a column title into an ORDER BY clause and keeps the mark that decides its
 * direction. orderClause() only reads the mark and markColumn() moves it, so a click has to take
 * its clause first: moving the mark beforehand would reverse the order.
 */
#include "shell/core/listsort.h"

#include <algorithm>

bool ListSort::isPlainName(const QString &field)
{
    if (field.isEmpty() || !(field.at(0).isLetter() || field.at(0) == QLatin1Char('_')))
        return false;
    // Starts at the first character again, because isLetter() above also accepts letters beyond
    // ASCII.
    for (QChar c : field)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            return false;
    return true;
}

std::optional<QString> ListSort::orderClause(int column, const QStringList &fieldNames) const
{
    if (column < 0 || column >= fieldNames.size())
        return std::nullopt;
    const QString field = fieldNames.at(column);
    // Case is ignored as SQL does for column names: "Kode" beside "kode" counts as two.
    const bool unique = std::count_if(fieldNames.cbegin(), fieldNames.cend(), [&](const QString &f) {
                            return f.compare(field, Qt::CaseInsensitive) == 0;
                        }) == 1;
    // A computed column ("sum(total)") or a name the result has twice (two joined tables'
    // "kode") is ordered by its position, which names exactly this column.
    const QString key = isPlainName(field) && unique ? field : QString::number(column + 1);
    const QString direction = mark(column) == Mark::Up ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return QStringLiteral(" ORDER BY ") + key + direction;
}

void ListSort::markColumn(int column)
{
    const Mark next = mark(column) == Mark::Up ? Mark::Down : Mark::Up;
    // At most one mark remains, so markedColumn() does not depend on the hash's order.
    m_marks.clear();
    m_marks.insert(column, next);
}

int ListSort::markedColumn() const
{
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        if (it.value() != Mark::None)
            return it.key();
    return -1;
}
