/*
 * Creates a uniquely numbered table in the constructor and drops it in the destructor through the
 * same TDMInventory, which must therefore outlive the object.
 */
#include "shell/core/memorytable.h"

#include "shell/core/dminventory.h"

namespace {
int g_serial = 0;
}

MemoryTable::MemoryTable(TDMInventory &dm, const QString &baseName, const QString &columns)
    : m_dm(dm), m_plain(baseName + QLatin1Char('_') + QString::number(++g_serial))
{
    dm.exec(dm.dialect().createMemoryTable(m_plain) + QLatin1Char(' ') + columns);
}

MemoryTable::~MemoryTable()
{
    // An exception leaving a destructor would end the program.
    try {
        if (m_dm.isConnected())
            m_dm.exec(m_dm.dialect().dropMemoryTable(m_plain));
    } catch (const schema::DbError &) {
        // The connection went away with the table.
    }
}

QString MemoryTable::name() const { return m_dm.dialect().memoryTable(m_plain); }
