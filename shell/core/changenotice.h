#pragma once
// What a committed transaction changed, as the data module tells the open lists: one notice
// per table and kind of change, with the row's key when the writer knew it.

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace core {

enum class ChangeKind { Insert, Update, Delete };

struct ChangeNotice {
    QString table;       // lower case
    ChangeKind kind = ChangeKind::Update;
    qint64 id = 0;       // the row's key; 0 when not known (several rows, or a table without one)

    bool operator==(const ChangeNotice &o) const { return table == o.table && kind == o.kind && id == o.id; }
};

using ChangeNotices = QList<ChangeNotice>;

// The tables the notices name.
inline QSet<QString> changedTables(const ChangeNotices &notices)
{
    QSet<QString> tables;
    for (const ChangeNotice &n : notices)
        tables.insert(n.table);
    return tables;
}

} // namespace core

Q_DECLARE_METATYPE(core::ChangeNotice)
Q_DECLARE_METATYPE(core::ChangeNotices)
