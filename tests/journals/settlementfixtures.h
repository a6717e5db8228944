#pragma once
// Parties and open credit notes for the settlement tests, written straight into the tables the
// settlement reads, and the settlement of the usual example: 100000 over notes of 60000 and
// 70000.

#include "journals/core/settlement.h"

#include "schema/ledgerids.h"
#include "shell/core/dbcontext.h"

#include <QSqlQuery>

namespace settlementfixtures {

inline Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

inline qint64 lastId(const core::DbContext &db, const QString &table, const QString &key)
{
    return db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table)).toLongLong();
}

// A customer or supplier with a return balance.
inline qint64 addParty(const core::DbContext &db, journals::PartyKind kind, const QString &name, qint64 balance = 0)
{
    const journals::PartyPolicy &p = journals::partyPolicy(kind);
    db.exec(QStringLiteral("INSERT INTO %1 (kode, nama, saldouangretur, totaluangretur, totalsisa) VALUES (?, ?, ?, ?, ?)")
                .arg(p.partyTable),
            {name.left(3).toUpper() + name.right(2), name, rp(balance).toVariant(), rp(balance).toVariant(), rp(1).toVariant()});
    return lastId(db, p.partyTable, p.partyKey);
}

// What each earlier instalment of a test note paid.
constexpr qint64 EarlierInstalment = 10000;

// An open note of the party: posted, of type `type`, outstanding `sisa` after `angsurKe`
// earlier instalments of EarlierInstalment each, whose payment rows it has.
inline qint64 addNote(const core::DbContext &db, journals::PartyKind kind, qint64 party, const QString &number, qint64 sisa,
                      int angsurKe = 0, const QString &type = QStringLiteral("Kredit"), const QDate &due = QDate(2024, 4, 1))
{
    const journals::PartyPolicy &p = journals::partyPolicy(kind);
    const qint64 paid = EarlierInstalment * angsurKe;
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, tgljatuhtempo, %5, sisa, %6, angsur_ke, lunas, %7, bulan, tahun, posted, %8) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(p.noteTable, p.noteNumber, p.partyKey, p.noteDate, p.noteTotal, p.paidColumn, p.noteType, p.noteCount),
            {number, party, QDate(2024, 2, 10), due, rp(sisa + paid).toVariant(), rp(sisa).toVariant(), rp(paid).toVariant(),
             angsurKe, false, type, 2, 2024, true, 1});
    const qint64 id = lastId(db, p.noteTable, p.noteKey);
    for (int n = 1; n <= angsurKe; ++n)
        db.exec(QStringLiteral("INSERT INTO %1 (nofaktur, tglbayar, jmlbayar, %2, bayar_ke, postedgl) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(p.paymentTable, p.paymentNote),
                {number, QDate(2024, 2, 10 + n), rp(EarlierInstalment).toVariant(), id, n, false});
    return id;
}

struct NoteRow {
    Money sisa;
    Money paid;
    int angsurKe = 0;
    bool lunas = false;
};

inline NoteRow noteRow(const core::DbContext &db, journals::PartyKind kind, qint64 id)
{
    const journals::PartyPolicy &p = journals::partyPolicy(kind);
    QSqlQuery q = db.exec(QStringLiteral("SELECT sisa, %1, angsur_ke, lunas FROM %2 WHERE %3 = ?").arg(p.paidColumn, p.noteTable, p.noteKey),
                          {id});
    if (!q.next())
        return {};
    return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), q.value(2).toInt(), q.value(3).toBool()};
}

inline int count(const core::DbContext &db, const QString &sql, const QVariantList &params = {})
{
    return db.scalar(sql, params).toInt();
}

// The settlement of the chosen notes of an allocation.
inline journals::Settlement settlement(journals::PartyKind kind, const journals::PostingContext &context, journals::PayWay way,
                                       qint64 party, const QList<journals::OpenNote> &chosen)
{
    journals::Settlement s;
    s.kind = kind;
    s.context = context;
    s.way = way;
    s.party = party;
    s.partyName = QStringLiteral("Budi Santoso");
    s.cashAccount = ledgerid::ShopCash;
    s.via = way == journals::PayWay::Cash ? QStringLiteral("Cash") : QStringLiteral("Saldo");
    s.bukti = QStringLiteral("BKM-9");
    s.memo = QStringLiteral("catatan");
    s.tanggal = QDate(2024, 3, 15);
    s.jam = QTime(10, 20, 30);
    s.operatorId = 1;
    s.notes = chosen;
    return s;
}

} // namespace settlementfixtures
