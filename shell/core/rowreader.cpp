/*
 * Looks up result columns by name and turns their values into Qt dates and times, whichever form
 * the database delivered. The readers by name go through indexOf(), which remembers positions in
 * the Layout that m_layout points to: the reader's own, or one shared between runs of the same
 * statement. The static conversions need no query, and dateTimeOf() builds on the other two.
 */
#include "shell/core/rowreader.h"

int RowReader::indexOf(const QString &column) const
{
    Layout &l = *m_layout;
    const auto found = l.m_index.constFind(column);
    if (found != l.m_index.constEnd())
        return *found;
    // The record is fetched at the first name not yet in the index and then kept, so a layout used
    // with a different statement would give positions of the wrong columns.
    if (!l.m_found) {
        l.m_record = m_query.record();
        l.m_found = true;
    }
    const int i = l.m_record.indexOf(column);
    // A missing column is remembered too, as -1, so asking for it on every row costs one hash
    // lookup.
    l.m_index.insert(column, i);
    return i;
}

bool RowReader::has(const QString &column) const { return indexOf(column) >= 0; }

QVariant RowReader::value(const QString &column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw RowReaderError(QStringLiteral("Kolom \"%1\" tidak ada di hasil query").arg(column));
    return m_query.value(i);
}

QVariant RowReader::valueOrNull(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : m_query.value(i);
}

QDate RowReader::date(const QString &column) const { return dateOf(value(column)); }
QTime RowReader::time(const QString &column) const { return timeOf(value(column)); }
QDateTime RowReader::dateTime(const QString &column) const { return dateTimeOf(value(column)); }

QDate RowReader::dateOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        // SQLite keeps 'yyyy-MM-dd', a date and time 'yyyy-MM-dd hh:mm:ss'. Read digit by
        // digit where the text has that form: long lists run through here, and even the ISO
        // parser took a good part of reading a card's rows. Anything else goes to the parser.
        if (v.isNull())
            return QDate();
        const QString text = v.toString();
        const QStringView day = QStringView(text).left(10);
        const auto digits = [&day](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = day[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        if (day.size() == 10 && day[4] == u'-' && day[7] == u'-') {
            const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
            // Digits that form no real day, such as 2024-13-05, give an invalid QDate here without
            // reaching the parser.
            if (y >= 0 && m >= 0 && d >= 0)
                return QDate(y, m, d);
        }
        return QDate::fromString(day, Qt::ISODate);
    }
    }
}

QTime RowReader::timeOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::QDateTime:
        return v.toDateTime().time();
    default:
        break;
    }
    if (v.isNull())
        return {};
    QString text = v.toString().trimmed();
    // The time of a stored date and time.
    if (const qsizetype gap = text.indexOf(QLatin1Char(' ')); gap >= 0)
        text = text.mid(gap + 1);
    else if (const qsizetype t = text.indexOf(QLatin1Char('T')); t >= 0)
        text = text.mid(t + 1);
    // The first format that fits wins: "2024-03-05 14:30" has been cut to "14:30", which fails the
    // three with seconds and matches HH:mm. A bare date matches none and yields an invalid time.
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm:ss.zzz", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

QDateTime RowReader::dateTimeOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default:
        break;
    }
    const QDate d = dateOf(v);
    if (!d.isValid())
        return {};
    const QString text = v.toString();
    // Ten characters hold just the date, so the result is the start of that day.
    if (text.size() <= 10)
        return d.startOfDay();
    const QTime t = timeOf(v);
    // An unreadable time makes the whole value invalid, so it can't pass for midnight.
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}
