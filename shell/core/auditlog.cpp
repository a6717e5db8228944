#include "shell/core/auditlog.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"

#include <algorithm>
#include <bit>

namespace auditlog {

namespace {

// Rows of a group written by one statement at most: on a server, where each statement costs
// its round trips, the audit rows of a whole "Posting Semua" group; on a local database
// rowsPerStatement() bounds them lower.
constexpr int MostRows = 8192;

} // namespace

void record(TDMInventory &dm, const Session &s, const QString &action, const QString &text)
{
    recordAll(dm, s, action, {text});
}

void recordAll(TDMInventory &dm, const Session &s, const QString &action, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const QString keterangan = action.isEmpty() ? s.menuKey : action;
    const auto write = [&] {
        // Kept prepared: every save writes one, a list's posting one for each document.
        const QString table = QStringLiteral("G1_myvandupesan");
        static const QStringList columns{QStringLiteral("keterangan"), QStringLiteral("ketmemo")};
        const core::DbContext db(dm);
        const schema::SqlDialect &dialect = dm.dialect();
        if (!dialect.isSQLite() && texts.size() >= schema::RowsInOneGroup) {
            // Many rows on a server: each group by one statement, its rows filled up to a power
            // of two with rows the select leaves out, so that a few kept statements serve any
            // count, where rows written in groups of falling powers of two took one statement
            // a power, each costing its round trips.
            for (qsizetype first = 0; first < texts.size(); first += MostRows) {
                const qsizetype rows = std::min<qsizetype>(MostRows, texts.size() - first);
                const int width = int(std::bit_ceil(quint64(rows)));
                QVariantList values;
                values.reserve(width * 4);
                for (qsizetype r = 0; r < width; ++r) {
                    const bool written = r < rows;
                    values << int(r) << (written ? QVariant(keterangan) : QVariant(QMetaType::fromType<QString>()))
                           << (written ? QVariant(texts.at(first + r)) : QVariant(QMetaType::fromType<QString>())) << int(written);
                }
                db.run(QStringLiteral("INSERT INTO %1 (%2) SELECT v.keterangan, v.ketmemo FROM (%3) v WHERE v.tulis = 1 ORDER BY v.pos")
                           .arg(table, columns.join(QStringLiteral(", ")),
                                dialect.valueRows({QStringLiteral("pos"), QStringLiteral("keterangan"), QStringLiteral("ketmemo"),
                                                   QStringLiteral("tulis")},
                                                  width)),
                       values, [](QSqlQuery &) {});
            }
            db.noteChange(table, core::ChangeKind::Insert);
            return;
        }
        qsizetype first = 0;
        for (const int rows : schema::rowGroups(texts.size(), dialect.rowsPerStatement(int(columns.size()), MostRows))) {
            QVariantList values;
            for (const QString &text : texts.mid(first, rows))
                values << keterangan << text;
            db.run(schema::insertStatement(table, columns, rows), values, [](QSqlQuery &) {});
            first += rows;
        }
        db.noteChange(table, core::ChangeKind::Insert);
    };
    if (dm.inTransaction())
        write();
    else
        dm.transaction(write);
}

} // namespace auditlog
