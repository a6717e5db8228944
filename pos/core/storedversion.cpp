#include "pos/core/storedversion.h"

#include "pos/core/documentposting.h"

#include "schema/schema.h"
#include "shell/core/dminventory.h"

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

// One row's values at `places`, each told apart from its neighbours by its length, so that no
// two different rows give the same bytes. A value is rendered as the driver hands it over,
// which for the same stored row is the same at every read.
QByteArray rowBytes(const QList<int> &places, const QSqlRecord &row)
{
    QByteArray out;
    for (const int at : places) {
        if (at < 0)
            continue;
        const QVariant v = row.value(at);
        // A null has no length, so it is never the empty text.
        if (v.isNull()) {
            out += "-;";
            continue;
        }
        QByteArray value;
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            value = QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.typeId() == QMetaType::QByteArray)
            value = v.toByteArray();
        else
            value = v.toString().toUtf8();
        out += QByteArray::number(value.size()) + ':' + value;
    }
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

QByteArray Digest::result() const
{
    QList<QByteArray> lines = m_lines;
    std::sort(lines.begin(), lines.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(m_header.size()) + ':' + m_header);
    for (const QByteArray &l : std::as_const(lines))
        hash.addData(QByteArray::number(l.size()) + ':' + l);
    return hash.result();
}

namespace {

struct Read {
    QByteArray version;
    bool posted = false;
};

// The stored rows of `id`, by locking reads where `lock` asks for them (on a server; a local
// database's write transaction holds the whole file already).
std::optional<Read> read(TDMInventory &dm, const posting::Effects &k, qint64 id, bool lock)
{
    const QString forUpdate = lock ? dm.dialect().forUpdate() : QString();
    QSqlQuery h = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(k.headerTable, k.headerKey, forUpdate), {id});
    if (!h.next())
        return std::nullopt;
    Digest digest(k.headerTable, k.lineTable);
    const QSqlRecord header = h.record();
    digest.header(header);
    Read out;
    const int posted = header.indexOf(QStringLiteral("posted"));
    out.posted = posted >= 0 && header.value(posted).toBool();
    h.finish();
    QSqlQuery l = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(k.lineTable, k.lineKey, forUpdate), {id});
    while (l.next())
        digest.line(l.record());
    out.version = digest.result();
    return out;
}

} // namespace

QByteArray stored(TDMInventory &dm, const posting::Effects &kind, qint64 id)
{
    const std::optional<Read> r = read(dm, kind, id, false);
    return r ? r->version : QByteArray();
}

std::optional<QString> refusal(TDMInventory &dm, const posting::Effects &kind, qint64 id, const QByteArray &loaded)
{
    const std::optional<Read> now = read(dm, kind, id, true);
    if (!now || now->version == loaded)
        return std::nullopt;
    return now->posted ? posting::AlreadyPosted : EditedElsewhere;
}

} // namespace storedversion
