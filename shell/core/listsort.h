#pragma once
// Sorting a list by a click on a column title. The order of a click follows the column's
// mark: a column showing the up mark is sorted ascending, any other descending; the click
// then moves the mark (none or down becomes up, up becomes down) and clears every other
// column's mark. So the first click on a column sorts descending and each further click on
// it reverses the order.
//
// Only the list's own result columns can be named in the ORDER BY: the click names a column
// by its index and the clause takes that column's field name, or its position where the
// name is not a plain identifier or not unique in the result.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class ListSort {
public:
    enum class Mark { None, Up, Down };

    // " ORDER BY <field> ASC|DESC" for a click on `column` of a result whose columns are
    // `fieldNames`; nothing for a column that is not one of them.
    std::optional<QString> orderClause(int column, const QStringList &fieldNames) const;
    // Moves the marks after a click on `column`.
    void markColumn(int column);

    Mark mark(int column) const { return m_marks.value(column, Mark::None); }
    // The column showing a mark, or -1.
    int markedColumn() const;

    static bool isPlainName(const QString &field);

private:
    QHash<int, Mark> m_marks;
};
