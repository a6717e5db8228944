#include "shell/core/rowwriter.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void refuse(const schema::Table &t, const schema::Column &c, const QVariant &v)
{
    throw RowWriterError(QStringLiteral("Nilai \"%1\" tidak dapat disimpan di kolom %2.%3")
                             .arg(v.toString(), t.name, c.name));
}

bool isWhole(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isMoney(const QVariant &v) { return v.typeId() == qMetaTypeId<Money>(); }

// Writes `value` as `digits` decimal digits at `at` and returns the place after them.
QChar *putDigits(QChar *at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    return at + digits;
}

// 'yyyy-MM-dd' and 'hh:mm:ss' written digit by digit: every dated row of a long save passes
// here, and Qt's own formatting of a date or a time goes through a printf.
QString dayText(const QDate &d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    QString text(10, Qt::Uninitialized);
    QChar *at = putDigits(text.data(), year, 4);
    *at++ = u'-';
    at = putDigits(at, month, 2);
    *at++ = u'-';
    putDigits(at, day, 2);
    return text;
}

QString timeText(const QTime &t)
{
    QString text(8, Qt::Uninitialized);
    QChar *at = putDigits(text.data(), t.hour(), 2);
    *at++ = u':';
    at = putDigits(at, t.minute(), 2);
    *at++ = u':';
    putDigits(at, t.second(), 2);
    return text;
}

} // namespace

RowWriter::RowWriter(core::DbContext db, const QString &table) : m_db(std::move(db))
{
    m_table = schema::findTable(table);
    if (!m_table)
        throw RowWriterError(QStringLiteral("Tabel \"%1\" tidak dikenal").arg(table));
    // Room for the columns a row usually sets, so that setting them does not move the list.
    m_values.reserve(std::min<qsizetype>(m_table->columns.size(), 32));
}

const schema::Column &RowWriter::columnNamed(const QString &name) const
{
    const schema::Column *c = m_table->column(name);
    if (!c)
        throw RowWriterError(QStringLiteral("Kolom \"%1\" tidak ada di tabel %2").arg(name, m_table->name));
    return *c;
}

QVariant RowWriter::bindValue(const schema::Table &t, const schema::Column &c, const QVariant &v,
                              schema::Backend backend)
{
    using schema::ColType;
    if (!v.isValid() || v.isNull())
        return QVariant(); // NULL
    const int type = v.typeId();
    switch (c.type) {
    case ColType::AutoInc:
    case ColType::Integer:
    case ColType::SmallInt:
        if (isWhole(v))
            return v.toLongLong();
        if (type == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        refuse(t, c, v);
    case ColType::Float:
        if (isWhole(v) || type == QMetaType::Double)
            return v.toDouble();
        if (isMoney(v))
            return v.value<Money>().toDouble();
        refuse(t, c, v);
    case ColType::Currency: {
        Money m;
        if (isMoney(v))
            m = v.value<Money>();
        else if (type == QMetaType::Double && std::isfinite(v.toDouble()))
            m = Money::fromDouble(v.toDouble());
        else if (isWhole(v))
            m = Money::fromRupiah(v.toLongLong());
        else
            refuse(t, c, v);
        // The server keeps DECIMAL(19,4): its exact text loses no unit of a large amount,
        // where a double would. SQLite stores REAL.
        if (backend == schema::Backend::MariaDB)
            return m.toPlain();
        return m.toVariant();
    }
    case ColType::Boolean:
        if (type == QMetaType::Bool || isWhole(v))
            return v.toLongLong() != 0 ? 1 : 0;
        refuse(t, c, v);
    case ColType::Date:
        if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            const QDate d = type == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            return d.isValid() ? QVariant(dayText(d)) : QVariant();
        }
        refuse(t, c, v);
    case ColType::Time:
        if (type == QMetaType::QTime || type == QMetaType::QDateTime) {
            const QTime tm = type == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
            return tm.isValid() ? QVariant(timeText(tm)) : QVariant();
        }
        refuse(t, c, v);
    case ColType::DateTime:
        if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
            const QDateTime dt = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            return dt.isValid() ? QVariant(dayText(dt.date()) + QLatin1Char(' ') + timeText(dt.time())) : QVariant();
        }
        refuse(t, c, v);
    case ColType::Text:
    case ColType::Memo:
        // A null QString stays NULL, as the drivers bind it; an empty one is "".
        if (type != QMetaType::QString)
            refuse(t, c, v);
        if (c.type == ColType::Text && c.size > 0) {
            const QString text = v.toString();
            // The server counts characters, not UTF-16 units.
            if (text.size() > c.size && text.toUcs4().size() > c.size)
                throw TextTooLongError(QStringLiteral("Isian %1 terlalu panjang: paling banyak %2 karakter.")
                                           .arg(c.name)
                                           .arg(c.size));
        }
        return v;
    case ColType::Blob:
        if (type == QMetaType::QByteArray)
            return v;
        refuse(t, c, v);
    }
    refuse(t, c, v);
}

RowWriter &RowWriter::put(const QString &column, const QVariant &value)
{
    const schema::Column &c = columnNamed(column);
    const QVariant bound = bindValue(*m_table, c, value, m_db.dialect().backend());
    for (auto &entry : m_values) {
        if (entry.first == &c) {
            entry.second = bound;
            return *this;
        }
    }
    m_values.append({&c, bound});
    return *this;
}

RowWriter &RowWriter::set(const QString &column, const QString &value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, int value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, qint64 value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, double value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, bool value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, const QDate &value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, const QTime &value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, const QDateTime &value) { return put(column, value); }
RowWriter &RowWriter::set(const QString &column, const Money &value) { return put(column, QVariant::fromValue(value)); }
RowWriter &RowWriter::set(const QString &column, const QByteArray &value) { return put(column, value); }
RowWriter &RowWriter::setNull(const QString &column) { return put(column, QVariant()); }

QStringList RowWriter::columns() const
{
    QStringList out;
    for (const auto &entry : m_values)
        out << entry.first->name;
    return out;
}

QVariantList RowWriter::values() const
{
    QVariantList out;
    for (const auto &entry : m_values)
        out << entry.second;
    return out;
}

qint64 RowWriter::insert()
{
    const QString sql = m_values.isEmpty() ? m_db.dialect().insertDefaultRow(m_table->name)
                                           : schema::insertStatement(m_table->name, columns());
    m_written = {sql, values()};
    // Lines of a save insert one after another: the statement is prepared once.
    const QVariant id = m_db.run(sql, m_written.values, [](QSqlQuery &q) { return q.lastInsertId(); });
    if (id.isValid()) {
        m_db.noteChange(m_table->name, core::ChangeKind::Insert, id.toLongLong());
        return id.toLongLong();
    }
    // A table without a key of its own: MariaDB has no number to give.
    for (const schema::Column &c : m_table->columns)
        if (c.type == schema::ColType::AutoInc)
            throw RowWriterError(QStringLiteral("Nomor baris baru tidak diketahui"));
    m_db.noteChange(m_table->name, core::ChangeKind::Insert);
    return 0;
}

int RowWriter::update(const QString &keyColumn, const QVariant &key)
{
    return update(QStringList{keyColumn}, QVariantList{key});
}

int RowWriter::updateAll() { return write(QStringList(), QVariantList()); }

int RowWriter::update(const QStringList &whereColumns, const QVariantList &keys)
{
    if (whereColumns.isEmpty() || whereColumns.size() != keys.size())
        throw RowWriterError(QStringLiteral("Perubahan tabel %1 tanpa syarat baris yang lengkap").arg(m_table->name));
    return write(whereColumns, keys);
}

int RowWriter::write(const QStringList &whereColumns, const QVariantList &keys)
{
    QStringList where;
    QVariantList params = values();
    for (qsizetype i = 0; i < whereColumns.size(); ++i) {
        const schema::Column &c = columnNamed(whereColumns.at(i));
        where << c.name + QStringLiteral(" = ?");
        params << bindValue(*m_table, c, keys.at(i), m_db.dialect().backend());
    }
    if (m_values.isEmpty())
        return 0;
    QStringList assignments;
    for (const QString &c : columns())
        assignments << c + QStringLiteral(" = ?");
    m_written = {QStringLiteral("UPDATE %1 SET %2").arg(m_table->name, assignments.join(QStringLiteral(", "))), params};
    if (!where.isEmpty())
        m_written.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const int changed = m_db.run(m_written.sql, m_written.values, [](QSqlQuery &q) { return q.numRowsAffected(); });
    // The row's key, where the one column named is the table's own key.
    qint64 id = 0;
    if (whereColumns.size() == 1 && columnNamed(whereColumns.first()).type == schema::ColType::AutoInc)
        id = keys.first().toLongLong();
    m_db.noteChange(m_table->name, core::ChangeKind::Update, id);
    return changed;
}
