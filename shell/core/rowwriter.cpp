/*
 * Collects column values for a table row and writes them as bound INSERT or UPDATE statements.
 * Each value set goes through put(), which looks up the column, converts the value with
 * bindValue() for the connection's backend and keeps column and value at the same index of two
 * parallel lists. A name column that has a stored key puts that key in the lists too. insert(),
 * insertTogether() and write() build their statement from the lists, bind the values in list order
 * and then note the change on the context. The lists survive a write, so a writer can be changed
 * and run again.
 */
#include "shell/core/rowwriter.h"

#include "schema/namekey.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// Does not return, which is why the cases of bindValue() that end in it need no break and cannot
// fall into the next case.
[[noreturn]] void refuse(const schema::Table &t, const schema::Column &c, const QVariant &v)
{
    throw RowWriterError(QStringLiteral("Nilai \"%1\" tidak dapat disimpan di kolom %2.%3")
                             .arg(v.toString(), t.name, c.name));
}

bool isWhole(const QVariant &v)
{
    // Bool and Double are left out on purpose: callers that accept them test for them separately.
    // A text of digits is not whole either, so it is refused by a number column.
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
    // Filled from the last digit back, so short values get leading zeros: 7 in 2 digits gives
    // "07". Digits beyond the width are dropped, so the caller has to keep the value in range.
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
    // Only years that fit four digits can be written by putDigits(); others go to Qt's formatting.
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
    // Exactly the eight characters of hh:mm:ss are filled; milliseconds are dropped, so
    // 09:05:07.900 becomes "09:05:07".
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
    reserveRoom();
}

RowWriter::RowWriter(core::DbContext db, const schema::Table &table) : m_db(std::move(db)), m_table(&table)
{
    reserveRoom();
}

void RowWriter::reserveRoom()
{
    // Room for the columns a row usually sets, so that setting them does not move the lists.
    const qsizetype room = std::min<qsizetype>(m_table->columns.size(), 64);
    m_columns.reserve(room);
    m_bound.reserve(room);
}

const schema::Column &RowWriter::columnNamed(QAnyStringView name) const
{
    const schema::Column *c = m_table->column(name);
    if (!c)
        throw RowWriterError(QStringLiteral("Kolom \"%1\" tidak ada di tabel %2").arg(name.toString(), m_table->name));
    return *c;
}

QVariant RowWriter::bindValue(const schema::Table &t, const schema::Column &c, const QVariant &v,
                              schema::Backend backend)
{
    using schema::ColType;
    // Tested before the column type, so NULL is taken for a column of any type; whether the column
    // allows it is left to the database.
    if (!v.isValid() || v.isNull())
        return QVariant(); // NULL
    const int type = v.typeId();
    switch (c.type) {
    case ColType::AutoInc:
    case ColType::Integer:
    case ColType::SmallInt:
        // A double is refused even when it has no fraction, so 3.0 never reaches an integer column
        // by silent rounding.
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
        // Money is taken as it is, a double only when finite (NaN and infinity are refused), and a
        // whole number counts as rupiah.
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
        // Any whole number other than 0 is stored as 1, so 5 and -1 both read back as true.
        if (type == QMetaType::Bool || isWhole(v))
            return v.toLongLong() != 0 ? 1 : 0;
        refuse(t, c, v);
    case ColType::Date:
        if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            // A date-time gives up its time of day here. An invalid date becomes NULL instead of
            // being refused.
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
            // A plain date takes the first moment of its local day, normally midnight: 7 March
            // 2024 is bound as "2024-03-07 00:00:00". The parts are written as the value holds
            // them, with no change of time zone.
            const QDateTime dt = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            return dt.isValid() ? QVariant(dayText(dt.date()) + QLatin1Char(' ') + timeText(dt.time())) : QVariant();
        }
        refuse(t, c, v);
    case ColType::Text:
    case ColType::Memo:
        // A null QString stays NULL, as the drivers bind it; an empty one is "".
        if (type != QMetaType::QString)
            refuse(t, c, v);
        // A name or code is stored composed, without what nobody sees and without blanks
        // around it (schema/namekey.h).
        if (t.comparedAsName(c.name))
            if (const QString stored = schema::storedForm(v.toString()); stored != v.toString())
                return bindValue(t, c, stored, backend);
        // Only Text columns with a declared size are measured; Memo is not. A text never has more
        // characters than UTF-16 units, so the costly conversion runs only when the units exceed
        // the size: ten emoji are 20 units but still fit a column of 10. For names, the stored
        // form is what gets measured, because the changed text comes back through this function.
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

RowWriter &RowWriter::put(QAnyStringView column, const QVariant &value)
{
    const schema::Column &c = columnNamed(column);
    QVariant bound = bindValue(*m_table, c, value, m_db.dialect().backend());
    // A name is compared and searched by its stored key, written with the name by every save.
    const schema::Column *key = m_table->keyColumnOf(c.name);
    // The key is derived from the bound text, not from the value passed in, so it matches what is
    // stored. It must be computed before `bound` is moved away below. A name set to NULL sets its
    // key to NULL too, so no old key stays behind.
    const QVariant keyValue = key && !bound.isNull() ? QVariant(schema::comparedName(bound.toString())) : QVariant();
    keep(c, std::move(bound));
    if (key)
        keep(*key, keyValue);
    return *this;
}

void RowWriter::keep(const schema::Column &c, QVariant bound)
{
    // Columns are matched by address, so the table definition must neither move nor be destroyed
    // while the writer lives. Replacing in place keeps the order of first setting and the two
    // lists aligned.
    const qsizetype at = m_columns.indexOf(&c);
    if (at >= 0) {
        m_bound[at] = std::move(bound);
        return;
    }
    m_columns.append(&c);
    m_bound.append(std::move(bound));
}

RowWriter &RowWriter::set(QAnyStringView column, const QString &value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, int value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, qint64 value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, double value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, bool value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, const QDate &value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, const QTime &value) { return put(column, value); }
RowWriter &RowWriter::set(QAnyStringView column, const QDateTime &value) { return put(column, value); }
// Money is wrapped explicitly so the variant carries the type id that isMoney() looks for.
RowWriter &RowWriter::set(QAnyStringView column, const Money &value) { return put(column, QVariant::fromValue(value)); }
RowWriter &RowWriter::set(QAnyStringView column, const QByteArray &value) { return put(column, value); }
RowWriter &RowWriter::setNull(QAnyStringView column) { return put(column, QVariant()); }

bool RowWriter::isKey(const schema::Column *c) const
{
    // Stored keys live in their own list of the table, so a column is a key exactly when its
    // address lies inside that list's storage.
    const schema::Column *first = m_table->keyColumns.constData();
    return c >= first && c < first + m_table->keyColumns.size();
}

QStringList RowWriter::writtenColumns() const
{
    QStringList out;
    out.reserve(m_columns.size());
    for (const schema::Column *c : m_columns)
        out << c->name;
    return out;
}

QStringList RowWriter::columns() const
{
    QStringList out;
    out.reserve(m_columns.size());
    for (const schema::Column *c : m_columns)
        if (!isKey(c))
            out << c->name;
    return out;
}

QVariantList RowWriter::values() const
{
    QVariantList out;
    out.reserve(m_bound.size());
    // Skips the same entries as columns(), so the two results can be paired by index.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (!isKey(m_columns.at(i)))
            out << m_bound.at(i);
    return out;
}

qint64 RowWriter::insert()
{
    // Kept before the statement runs, so written() shows it even when the database refuses it.
    // With no column set, a row of defaults is inserted.
    m_written = {m_columns.isEmpty() ? m_db.dialect().insertDefaultRow(m_table->name)
                                     : m_table->insertText(writtenColumns()),
                 m_bound};
    // Lines of a save insert one after another: the statement is prepared once.
    const QVariant id = m_db.run(m_written.sql, m_written.values, [](QSqlQuery &q) { return q.lastInsertId(); });
    // No id is acceptable only for a table without an AutoInc column; otherwise the loop below
    // throws, since callers would take 0 for a real key.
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

void RowWriter::insertTogether(const QList<RowWriter> &rows)
{
    // SQLite before 3.32 binds at most 999 values to a statement.
    constexpr qsizetype MostValues = 999;
    for (qsizetype first = 0; first < rows.size();) {
        const RowWriter &head = rows.at(first);
        const qsizetype width = head.m_columns.size();
        // Rows per statement by width: 10 columns allow 99, capped to 50; 40 columns allow 24;
        // more than 999 columns would give 0 and are raised to 1.
        const qsizetype most = width == 0 ? 1 : std::clamp<qsizetype>(MostValues / width, 1, RowsPerStatement);
        qsizetype end = first + 1;
        // A group ends at the first row with another table or another column list. The lists are
        // compared in order, so rows that set the same columns in a different order are not
        // joined.
        while (end < rows.size() && end - first < most && rows.at(end).m_table == head.m_table
               && rows.at(end).m_columns == head.m_columns)
            ++end;
        if (end - first == 1 || width == 0) {
            // insert() records its statement in the writer, and `rows` is const, so a copy runs
            // it.
            RowWriter(head).insert();
        } else {
            QVariantList values;
            values.reserve((end - first) * width);
            // Values follow row by row, each in the column order shared by the group, to match the
            // placeholders.
            for (qsizetype r = first; r < end; ++r)
                values << rows.at(r).m_bound;
            // The whole group runs on the first row's connection, so rows meant for different
            // databases must not be mixed in one call.
            head.m_db.run(head.m_table->insertText(head.writtenColumns(), int(end - first)), values,
                          [](QSqlQuery &) {});
            head.m_db.noteChange(head.m_table->name, core::ChangeKind::Insert);
        }
        first = end;
    }
}

void RowWriter::rewriteKeys(const QStringList &where, const QVariantList &keys) const
{
    // A text changed beside a key that stays the same (a name given other capitals) looks to
    // the database's triggers like a change made by another tool, which they answer by emptying
    // the key (schema/namekeys.h): the keys are written once more on their own.
    QStringList keyNames;
    QVariantList values;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (isKey(m_columns.at(i))) {
            keyNames << m_columns.at(i)->name;
            values << m_bound.at(i);
        }
    if (keyNames.isEmpty())
        return;
    // The new keys are bound first and the row conditions after them, the same order as in
    // write().
    m_db.run(m_table->updateText(keyNames, where), values + keys, [](QSqlQuery &) {});
}

int RowWriter::update(const QString &keyColumn, const QVariant &key)
{
    return update(QStringList{keyColumn}, QVariantList{key});
}

int RowWriter::updateAll() { return write(QStringList(), QVariantList()); }

int RowWriter::update(const QStringList &whereColumns, const QVariantList &keys)
{
    // Without a condition the update would reach every row, so an empty list is refused here; only
    // updateAll() may ask for that.
    if (whereColumns.isEmpty() || whereColumns.size() != keys.size())
        throw RowWriterError(QStringLiteral("Perubahan tabel %1 tanpa syarat baris yang lengkap").arg(m_table->name));
    return write(whereColumns, keys);
}

int RowWriter::write(const QStringList &whereColumns, const QVariantList &keys)
{
    QVariantList params = m_bound;
    QList<const schema::Column *> where;
    where.reserve(whereColumns.size());
    for (qsizetype i = 0; i < whereColumns.size(); ++i) {
        where << &columnNamed(whereColumns.at(i));
        // Conditions are converted like stored values, so a date or a name is compared in the form
        // in which it was written.
        params << bindValue(*m_table, *where.constLast(), keys.at(i), m_db.dialect().backend());
    }
    // Placed after the loop, so a wrong condition column or value still throws when there is
    // nothing to write.
    if (m_columns.isEmpty())
        return 0;
    QStringList named;
    named.reserve(where.size());
    for (const schema::Column *c : std::as_const(where))
        named << c->name;
    m_written = {m_table->updateText(writtenColumns(), named), params};
    // Counted from this statement alone; the rows touched again by rewriteKeys() are not added.
    const int changed = m_db.run(m_written.sql, m_written.values, [](QSqlQuery &q) { return q.numRowsAffected(); });
    // Cuts the set values off the front: with 3 values set and 1 condition, mid(3) leaves the
    // bound condition.
    rewriteKeys(named, params.mid(m_bound.size()));
    // The row's key, where the one column named is the table's own key.
    qint64 id = 0;
    // With any other condition the change is noted with id 0, since no single row's key is known.
    if (where.size() == 1 && where.constFirst()->type == schema::ColType::AutoInc)
        id = keys.first().toLongLong();
    m_db.noteChange(m_table->name, core::ChangeKind::Update, id);
    return changed;
}
