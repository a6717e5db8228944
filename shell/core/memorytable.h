#pragma once
// A work table of the private database "Memory": created by the form that uses it when it
// opens, dropped when that form is destroyed. Each instance has a name of its own, so two
// forms never share one table.

#include <QString>

class TDMInventory;

class MemoryTable {
public:
    // `columns` is the parenthesised column list of the CREATE statement.
    MemoryTable(TDMInventory &dm, const QString &baseName, const QString &columns);
    ~MemoryTable();
    MemoryTable(const MemoryTable &) = delete;
    MemoryTable &operator=(const MemoryTable &) = delete;

    // The name statements use ("memory.JualTemp_3" on SQLite).
    QString name() const;
    QString plainName() const { return m_plain; }

private:
    TDMInventory &m_dm;
    QString m_plain;
};
