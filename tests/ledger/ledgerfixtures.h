#pragma once
// Journals for the ledger tests: drafts of a few lines on the starting chart, and the stored
// ledger rows read back as plain values to compare.

#include "ledger/core/journalwriter.h"
#include "ledger/core/posting.h"

#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "shell/core/dbcontext.h"

#include <QMap>
#include <QStringList>
#include <QtTest>

namespace ledgerfixtures {

using Lines = QList<QPair<int, qint64>>;

inline Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

// A draft of kind "Umum" dated `date` with lines (account, signed rupiah), seq from 1.
inline ledger::JournalDraft draft(const Lines &lines, const QDate &date = QDate(2024, 3, 5),
                                  const QString &text = QStringLiteral("Jurnal uji"))
{
    ledger::JournalDraft d;
    d.transtype = QStringLiteral("Umum");
    d.keterangan = text;
    d.nota = QStringLiteral("BK-1");
    d.tanggal = date;
    d.gltahun = date.year();
    d.glperiode = date.month();
    int seq = 1;
    for (const auto &l : lines)
        d.lines << ledger::JournalLine{seq++, l.first, rp(l.second), {}};
    return d;
}

// Writes a draft in its own transaction; the journal's id.
inline qint64 write(const core::DbContext &db, const ledger::JournalDraft &d, const QString &prefix = QStringLiteral("0"))
{
    qint64 id = 0;
    db.transaction([&] {
        const ledger::WrittenJournal w = ledger::writeJournal(db, d, prefix);
        if (!w.ok())
            throw schema::DbError(w.refusal);
        id = w.idjv;
    });
    return id;
}

// The ledger totals as "account/year/budget" -> the twelve periods joined, rows with nothing
// left out; and the posted lines.
inline QMap<QString, QString> totals(const core::DbContext &db)
{
    QMap<QString, QString> m;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, gltahun, budget, Jumlah1, Jumlah2, Jumlah3, Jumlah4, Jumlah5, "
                                         "Jumlah6, Jumlah7, Jumlah8, Jumlah9, Jumlah10, Jumlah11, Jumlah12 FROM glaktual"));
    while (q.next()) {
        QStringList p;
        for (int i = 3; i < 15; ++i)
            p << Money::fromVariant(q.value(i)).toPlain();
        m.insert(QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString()),
                 p.join(QLatin1Char(' ')));
    }
    return m;
}

inline Money period(const core::DbContext &db, int account, int year, int p)
{
    return Money::fromVariant(db.scalar(
        QStringLiteral("SELECT Jumlah%1 FROM glaktual WHERE idakungl = ? AND gltahun = ? AND budget = 'A'").arg(p),
        {account, year}));
}

inline int count(const core::DbContext &db, const QString &sql, const QVariantList &params = {})
{
    return db.scalar(sql, params).toInt();
}

// The journals whose header amount is not the sum of their debits or of their credits, each as
// "nomorjv: header H, debits D, credits C"; none in a sound book.
inline QStringList unevenJournals(const core::DbContext &db)
{
    QMap<qint64, QPair<Money, Money>> sums;
    QSqlQuery l = db.exec(QStringLiteral("SELECT idjv, jumlah FROM jvdet"));
    while (l.next()) {
        const Money amount = Money::fromVariant(l.value(1));
        QPair<Money, Money> &s = sums[l.value(0).toLongLong()];
        if (amount > Money())
            s.first = s.first + amount;
        else
            s.second = s.second - amount;
    }
    QStringList uneven;
    QSqlQuery h = db.exec(QStringLiteral("SELECT idjv, nomorjv, jumlah FROM jv ORDER BY idjv"));
    while (h.next()) {
        const Money header = Money::fromVariant(h.value(2));
        const QPair<Money, Money> s = sums.value(h.value(0).toLongLong());
        if (header != s.first || header != s.second)
            uneven << QStringLiteral("%1: header %2, debits %3, credits %4")
                          .arg(h.value(1).toString(), header.toPlain(), s.first.toPlain(), s.second.toPlain());
    }
    return uneven;
}

} // namespace ledgerfixtures
