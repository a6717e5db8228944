#include "pos/core/storedversion.h"

#include "pos/core/documentposting.h"

#include "schema/schema.h"
#include "shell/core/dminventory.h"
#include "shell/core/statementcache.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace storedversion {

namespace {

QStringList columnsOf(const QString &table)
{
    QStringList out;
    if (const schema::Table *t = schema::findTable(table))
        for (const schema::Column &c : t->columns)
            out << c.name;
    return out;
}

// Where each of `columns` stands in the rows of a query like `row`; -1 for one it lacks.
QList<int> placesIn(const QStringList &columns, const QSqlRecord &row)
{
    QList<int> out;
    out.reserve(columns.size());
    for (const QString &column : columns)
        out << row.indexOf(column);
    return out;
}

// One value as bytes that tell it apart from every other value of its column: a type mark,
// then a number's eight bytes as they are or a text's length and bytes. A value is rendered as
// the driver hands it over, which for the same stored row is the same at every read. The
// numbers are taken whole, without formatting: a double's shortest text alone took most of a
// check's time.
void appendValue(QByteArray &out, const QVariant &v)
{
    const auto number = [&out](char mark, const auto &n) {
        out += mark;
        out.append(reinterpret_cast<const char *>(&n), sizeof n);
    };
    const auto text = [&out](char mark, QByteArrayView bytes) {
        const qint64 size = bytes.size();
        out += mark;
        out.append(reinterpret_cast<const char *>(&size), sizeof size);
        out += bytes;
    };
    // A null has no length, so it is never the empty text.
    if (v.isNull()) {
        out += '-';
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: number('d', v.toDouble()); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: number('i', v.toLongLong()); return;
    case QMetaType::ULongLong: number('u', v.toULongLong()); return;
    case QMetaType::Bool: out += v.toBool() ? 'T' : 'F'; return;
    case QMetaType::QByteArray: text('b', v.toByteArray()); return;
    case QMetaType::QString: {
        // As it is held, without a conversion.
        const QString s = v.toString();
        text('s', QByteArrayView(reinterpret_cast<const char *>(s.utf16()), s.size() * qsizetype(sizeof(char16_t))));
        return;
    }
    default: text('t', v.toString().toUtf8()); return;
    }
}

// One row's values at `places` (-1 passed over), read by `value`.
template <typename Row>
QByteArray rowBytes(const QList<int> &places, const Row &row)
{
    QByteArray out;
    out.reserve(places.size() * 10);
    for (const int at : places)
        if (at >= 0)
            appendValue(out, row.value(at));
    return out;
}

} // namespace

Digest::Digest(const QString &headerTable, const QString &lineTable)
    : m_headerColumns(columnsOf(headerTable)), m_lineColumns(columnsOf(lineTable))
{
}

void Digest::header(const QSqlRecord &row) { m_header = rowBytes(placesIn(m_headerColumns, row), row); }

void Digest::line(const QSqlRecord &row)
{
    // The lines come from one query: their columns stand where the first line's stand.
    if (m_linePlaces.isEmpty())
        m_linePlaces = placesIn(m_lineColumns, row);
    m_lines << rowBytes(m_linePlaces, row);
}

void Digest::line(const QSqlQuery &query)
{
    // Read by place, without a record of each line.
    if (m_linePlaces.isEmpty())
        m_linePlaces = placesIn(m_lineColumns, query.record());
    m_lines << rowBytes(m_linePlaces, query);
}

QByteArray Digest::result() const
{
    QList<QByteArray> lines = m_lines;
    std::sort(lines.begin(), lines.end());
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    const auto add = [&hash](const QByteArray &bytes) {
        const qint64 size = bytes.size();
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&size), sizeof size));
        hash.addData(bytes);
    };
    add(m_header);
    for (const QByteArray &l : std::as_const(lines))
        add(l);
    return hash.result();
}

namespace {

struct Read {
    QByteArray version;
    bool posted = false;
};

// The stored rows of `id`, by locking reads where `lock` asks for them (on a server; a local
// database's write transaction holds the whole file already). Both statements are kept
// prepared: an edit's save runs them each time.
std::optional<Read> read(TDMInventory &dm, const posting::Effects &k, qint64 id, bool lock)
{
    const QString forUpdate = lock ? dm.dialect().forUpdate() : QString();
    core::StatementCache &kept = core::StatementCache::of(dm.db());
    Digest digest(k.headerTable, k.lineTable);
    Read out;
    const bool found = kept.run(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(k.headerTable, k.headerKey, forUpdate), {id},
                                [&](QSqlQuery &h) {
                                    if (!h.next())
                                        return false;
                                    const QSqlRecord header = h.record();
                                    digest.header(header);
                                    const int posted = header.indexOf(QStringLiteral("posted"));
                                    out.posted = posted >= 0 && header.value(posted).toBool();
                                    return true;
                                });
    if (!found)
        return std::nullopt;
    kept.run(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(k.lineTable, k.lineKey, forUpdate), {id}, [&](QSqlQuery &l) {
        while (l.next())
            digest.line(l);
        return true;
    });
    out.version = digest.result();
    return out;
}

} // namespace

QByteArray stored(TDMInventory &dm, const posting::Effects &kind, qint64 id)
{
    const std::optional<Read> r = read(dm, kind, id, false);
    return r ? r->version : QByteArray();
}

namespace {
bool compared = true;
} // namespace

void setCompared(bool on) { compared = on; }

std::optional<QString> refusal(TDMInventory &dm, const posting::Effects &kind, qint64 id, const QByteArray &loaded)
{
    if (!compared)
        return std::nullopt;
    const std::optional<Read> now = read(dm, kind, id, true);
    if (!now || now->version == loaded)
        return std::nullopt;
    return now->posted ? posting::AlreadyPosted : EditedElsewhere;
}

} // namespace storedversion
