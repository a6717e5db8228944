/*
 * Reads the open notes of one party kind for the due-date monitor, without writing. partyPolicy()
 * supplies the note table and the columns that differ between the kinds, so one SQL text serves
 * both. dueSummaries() turns a grouping into a key and a GROUP BY expression and sums the notes
 * per group; notesDue() lists the single notes of one due date with their party. Both keep to
 * notes whose lunas is false, and give those columns fixed aliases so that the reading loops need
 * not know the kind.
 */
#include "journals/core/duemonitor.h"

#include "shell/core/rowreader.h"

#include <QSqlQuery>

namespace journals {

namespace {

// The names are aliases of the SELECT in dueSummaries(). orderBy goes into the SQL as text, since
// a column name cannot be bound, so this list decides what may get there. The comparison is
// case-sensitive.
const QStringList &sortable()
{
    static const QStringList columns{QStringLiteral("tgljatuhtempo"), QStringLiteral("jenis"), QStringLiteral("tahun"),
                                     QStringLiteral("bulan"), QStringLiteral("uangmuka"), QStringLiteral("totaljual2"),
                                     QStringLiteral("bayarpiutang"), QStringLiteral("sisa"), QStringLiteral("record")};
    return columns;
}

} // namespace

QList<DueSummary> dueSummaries(const core::DbContext &db, PartyKind kind, DueGrouping grouping, const QString &orderBy,
                               bool descending)
{
    const PartyPolicy &p = partyPolicy(kind);
    // The aliases stay totaljual2 and bayarpiutang for either kind; sortable() and the reading
    // loop rely on them.
    const QString sums = QStringLiteral("sum(b.uangmuka) AS uangmuka, sum(b.%1) AS totaljual2, sum(b.%2) AS bayarpiutang, "
                                        "sum(b.sisa) AS sisa, sum(b.%3) AS record")
                             .arg(p.noteTotal, p.paidColumn, p.noteCount);
    // The dialect builds the year and month expressions. They are repeated in GROUP BY as they
    // stand, not by alias.
    const QString year = db.dialect().yearOf(QStringLiteral("b.tgljatuhtempo"));
    const QString month = db.dialect().monthOf(QStringLiteral("b.tgljatuhtempo"));
    QString keys;
    QString group;
    switch (grouping) {
    case DueGrouping::DueDate:
        keys = QStringLiteral("b.tgljatuhtempo");
        group = keys;
        break;
    case DueGrouping::Type:
        keys = QStringLiteral("b.%1 AS jenis").arg(p.noteType);
        group = QStringLiteral("b.%1").arg(p.noteType);
        break;
    case DueGrouping::YearMonth:
        keys = QStringLiteral("%1 AS tahun, %2 AS bulan").arg(year, month);
        group = QStringLiteral("%1, %2").arg(year, month);
        break;
    case DueGrouping::Year:
        keys = QStringLiteral("%1 AS tahun").arg(year);
        group = year;
        break;
    }
    // Notes without a due date fall into one group, as GROUP BY puts NULLs together.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 b WHERE b.lunas = ? GROUP BY %4").arg(keys, sums, p.noteTable, group);
    // An empty or unlisted orderBy falls back to the group expression, ascending; descending then
    // has no effect.
    if (sortable().contains(orderBy))
        sql += QStringLiteral(" ORDER BY %1 %2").arg(orderBy, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    else
        sql += QStringLiteral(" ORDER BY %1").arg(group);
    QSqlQuery q = db.exec(sql, {false});
    QList<DueSummary> rows;
    RowReader row(q);
    while (row.next()) {
        DueSummary s;
        switch (grouping) {
        case DueGrouping::DueDate:
            s.tempo = row.date("tgljatuhtempo");
            s.key = s.tempo.isValid() ? s.tempo.toString(Qt::ISODate) : QString();
            break;
        case DueGrouping::Type:
            s.key = row.text("jenis");
            break;
        case DueGrouping::YearMonth:
            s.tahun = row.integer("tahun");
            s.bulan = row.integer("bulan");
            // The month is not padded: March 2024 gives "2024-3". Sorted as text, "2024-10" would
            // come before "2024-3", so sort by tahun and bulan instead.
            s.key = QStringLiteral("%1-%2").arg(s.tahun).arg(s.bulan);
            break;
        case DueGrouping::Year:
            s.tahun = row.integer("tahun");
            s.key = QString::number(s.tahun);
            break;
        }
        s.uangMuka = row.money("uangmuka");
        s.total = row.money("totaljual2");
        s.paid = row.money("bayarpiutang");
        s.sisa = row.money("sisa");
        s.notes = row.integer("record");
        rows << s;
    }
    return rows;
}

QList<DueNote> notesDue(const core::DbContext &db, PartyKind kind, const QDate &tempo)
{
    QList<DueNote> notes;
    if (!tempo.isValid())
        return notes;
    const PartyPolicy &p = partyPolicy(kind);
    // The aliases ending in an underscore hide the kind's own column names from the loop below.
    // The inner join leaves out a note whose party row does not exist, while dueSummaries() reads
    // the note table alone.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.%1 AS tgl_, b.%2 AS nomor_, pt.kode, pt.nama, b.%3 AS total_, b.uangmuka, b.%4 AS bayar_, "
                                         "b.sisa, b.%5 AS jenis_ FROM %6 b "
                                         "JOIN %7 pt ON b.%8 = pt.%8 WHERE b.lunas = ? AND b.tgljatuhtempo = ? ORDER BY b.%2")
                              .arg(p.noteDate, p.noteNumber, p.noteTotal, p.paidColumn, p.noteType, p.noteTable, p.partyTable,
                                   p.partyKey),
                          {false, tempo});
    RowReader row(q);
    while (row.next())
        notes << DueNote{row.date("tgl_"),       row.text("nomor_"),     row.text("kode"),
                         row.text("nama"),       row.money("total_"),    row.money("uangmuka"),
                         row.money("bayar_"),    row.money("sisa"),      row.text("jenis_")};
    return notes;
}

} // namespace journals
