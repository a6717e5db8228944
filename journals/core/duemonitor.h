#pragma once
// What customers still owe and what the shop still owes its suppliers, grouped by due date:
// every note not paid off, whatever its type, summed per due date, per note type, per year and
// month and per year of the due date, and the notes of one due date. Read-only.

#include "journals/core/settlement.h"

#include <QDate>
#include <QList>
#include <QString>

namespace journals {

struct DueSummary {
    QString key;              // the due date (yyyy-MM-dd, empty: none), the type, or the year
    int tahun = 0;
    int bulan = 0;
    QDate tempo;
    Money total;              // totaljual2 / totalbeli2
    Money uangMuka;
    Money paid;               // bayarpiutang / bayar_hutang
    Money sisa;
    int notes = 0;            // the notes' count column summed
};

enum class DueGrouping { DueDate, Type, YearMonth, Year };

// One grid of the monitor. `orderBy` names a column ("sisa", "tahun", ...) with `descending`;
// empty: the grouping's own order.
QList<DueSummary> dueSummaries(const core::DbContext &db, PartyKind kind, DueGrouping grouping,
                               const QString &orderBy = QString(), bool descending = false);

struct DueNote {
    QDate tanggal;
    QString number;
    QString kode;
    QString nama;
    Money total;
    Money uangMuka;
    Money paid;
    Money sisa;
    QString type;
};

// The open notes due on `tempo`; an invalid date lists none (a note without a due date is
// matched by no date).
QList<DueNote> notesDue(const core::DbContext &db, PartyKind kind, const QDate &tempo);

} // namespace journals
