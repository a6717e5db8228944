#pragma once
// Journals for the ledger tests: drafts of a few lines on the starting chart, and the stored
// ledger rows read back as plain values to compare.

#include "ledger/core/journalwriter.h"
#include "ledger/core/posting.h"

#include "schema/ledgerids.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "shell/core/dbcontext.h"

#include <QMap>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>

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

// Sums of `sql`'s amounts (its last column) by the text of its other columns joined with
// "/", amounts of 0 left out.
inline QMap<QString, Money> sumsBy(const core::DbContext &db, const QString &sql)
{
    QMap<QString, Money> m;
    QSqlQuery q = db.exec(sql);
    const int amount = q.record().count() - 1;
    while (q.next()) {
        QStringList key;
        for (int i = 0; i < amount; ++i)
            key << q.value(i).toString();
        const Money sum = Money::fromVariant(q.value(amount));
        if (!sum.isZero())
            m.insert(key.join(QLatin1Char('/')), sum);
    }
    return m;
}

// Where the ledger does not add up, each as "<what> <key>: <one> against <other>"; none in
// sound books: each total of an account's month is the sum of its posted lines, and the posted
// lines of each journal's account are what the posted journal's lines hold.
inline QStringList unbookedLines(const core::DbContext &db)
{
    QStringList wrong;
    const auto compare = [&](const QString &what, const QMap<QString, Money> &one, const QMap<QString, Money> &other) {
        QStringList keys = one.keys() + other.keys();
        keys.removeDuplicates();
        for (const QString &k : keys)
            if (one.value(k) != other.value(k))
                wrong << QStringLiteral("%1 %2: %3 against %4").arg(what, k, one.value(k).toPlain(), other.value(k).toPlain());
    };
    QStringList periods;
    for (int p = 1; p <= 12; ++p)
        periods << QStringLiteral("SELECT idakungl, gltahun, %1 AS p, Jumlah%1 FROM glaktual").arg(p);
    compare(QStringLiteral("total"), sumsBy(db, periods.join(QStringLiteral(" UNION ALL "))),
            sumsBy(db, QStringLiteral("SELECT IdAkunGL, GLTahun, GLPeriode, sum(Jumlah) FROM glhistory GROUP BY IdAkunGL, GLTahun, GLPeriode")));
    compare(QStringLiteral("journal/account"),
            sumsBy(db, QStringLiteral("SELECT IDJV, IdAkunGL, sum(Jumlah) FROM glhistory GROUP BY IDJV, IdAkunGL")),
            sumsBy(db, QStringLiteral("SELECT d.idjv, d.idakungl, sum(d.jumlah) FROM jvdet d JOIN jv j ON j.idjv = d.idjv "
                                      "WHERE j.posted = 1 GROUP BY d.idjv, d.idakungl")));
    return wrong;
}

// The journals left unposted, as "unposted <nomorjv>".
inline QStringList unpostedJournals(const core::DbContext &db)
{
    QStringList left;
    QSqlQuery q = db.exec(QStringLiteral("SELECT nomorjv FROM jv WHERE posted = 0 ORDER BY idjv"));
    while (q.next())
        left << QStringLiteral("unposted ") + q.value(0).toString();
    return left;
}

// Every row of `table` in the order of `orderBy`, one line each, its columns in the
// catalogue's order and each value as its type reads on both engines: a text to compare
// what two ways of writing the same rows stored.
inline QString tableText(const core::DbContext &db, const QString &table, const QString &orderBy)
{
    const schema::Table *t = schema::findTable(table);
    if (!t)
        return QStringLiteral("no table ") + table;
    QStringList columns;
    for (const schema::Column &c : t->columns)
        columns << c.name;
    QStringList lines{table + QLatin1Char(' ') + columns.join(QLatin1Char(' '))};
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns.join(QStringLiteral(", ")), table, orderBy));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < t->columns.size(); ++i) {
            const QVariant v = q.value(i);
            const schema::ColType type = t->columns.at(i).type;
            if (v.isNull())
                values << QStringLiteral("-");
            else if (type == schema::ColType::Currency)
                values << Money::fromVariant(v).toPlain();
            else if (type == schema::ColType::Float)
                values << QString::number(v.toDouble(), 'f', 6);
            else if (type == schema::ColType::Date)
                values << v.toDate().toString(Qt::ISODate);
            else if (type == schema::ColType::Time)
                values << v.toTime().toString(QStringLiteral("hh:mm:ss"));
            else if (type == schema::ColType::Boolean)
                values << QString::number(v.toInt());
            else
                values << v.toString();
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace ledgerfixtures
