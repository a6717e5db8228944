#include "shell/core/heldrows.h"

#include "schema/sqlexec.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace heldrows {

namespace {

// The rows in blocks of a fixed number of rows: a block is filled without ever moving what
// it holds, where one growing array copied the rows read so far at every step of its growth.
class Rows {
public:
    explicit Rows(int columns) : m_columns(std::max(1, columns)) {}

    void append(QVariant &&value)
    {
        // A block holds exactly BlockRows rows, as at() counts them; reserve() may give more room.
        const std::size_t blockSize = std::size_t(BlockRows) * std::size_t(m_columns);
        if (m_blocks.empty() || m_blocks.back().size() == blockSize) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(blockSize);
        }
        m_blocks.back().push_back(std::move(value));
    }
    int rowCount() const
    {
        return m_blocks.empty() ? 0
                                : int((m_blocks.size() - 1) * BlockRows + m_blocks.back().size() / std::size_t(m_columns));
    }
    const QVariant &at(int row, int column) const
    {
        return m_blocks[std::size_t(row / BlockRows)][std::size_t(row % BlockRows) * std::size_t(m_columns) + std::size_t(column)];
    }

private:
    static constexpr int BlockRows = 1024;
    int m_columns;
    std::vector<std::vector<QVariant>> m_blocks;
};

class HeldResult final : public QSqlResult {
public:
    HeldResult(const QSqlDriver *driver, const QString &sql, const QSqlRecord &record, Rows &&rows)
        : QSqlResult(driver), m_record(record), m_columns(int(record.count())), m_rows(std::move(rows)),
          m_rowCount(m_rows.rowCount())
    {
        m_record.clearValues();
        setQuery(sql);
        setSelect(true);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override
    {
        const int row = at();
        if (row < 0 || row >= m_rowCount || i < 0 || i >= m_columns)
            return {};
        return m_rows.at(row, i);
    }
    bool isNull(int i) override { return data(i).isNull(); }
    // The rows are what they were when read: they cannot run again.
    bool reset(const QString &) override { return false; }
    bool fetch(int i) override
    {
        if (i < 0 || i >= m_rowCount)
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rowCount - 1); }
    int size() override { return m_rowCount; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return m_record; }

private:
    QSqlRecord m_record;
    int m_columns = 0;
    Rows m_rows;
    int m_rowCount = 0;
};

} // namespace

QSqlQuery hold(QSqlQuery &&query)
{
    if (!query.isActive() || !query.isSelect() || !query.driver())
        return std::move(query);
    const QSqlRecord record = query.record();
    const int columns = int(record.count());
    Rows rows(columns);
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            rows.append(query.value(c));
    }
    // A read cut off (a lost connection) is no shorter list.
    if (query.lastError().isValid())
        throw schema::DbError::from(query.lastError());
    const QString sql = query.lastQuery();
    const QSqlDriver *driver = query.driver();
    query.finish();
    return QSqlQuery(new HeldResult(driver, sql, record, std::move(rows)));
}

} // namespace heldrows
