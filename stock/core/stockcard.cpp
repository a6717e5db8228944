#include "stock/core/stockcard.h"

#include "shell/core/reportregistry.h"
#include "shell/core/rowreader.h"

#include <QSqlQuery>
#include <algorithm>

namespace stock {

namespace {

enum Side { Purchase = 0, Count = 1, Sales = 2 };

QVariant quantityValue(const std::optional<double> &q) { return q ? QVariant(*q) : QVariant(); }

CardLine lineOf(const CardMove &move, const CardEntry &entry)
{
    CardLine l;
    l.idbarang = move.idbarang;
    l.idlokasi = move.idlokasi;
    l.kode = move.nobukti;
    l.nama = entry.nama;
    l.tanggal = move.tanggal;
    l.noUrut = move.noUrut;
    l.saQty = entry.saQty;
    l.pnQty = entry.pnQty;
    l.pgQty = entry.pgQty;
    return l;
}

} // namespace

CardEntry classifyMove(const CardMove &move, int location)
{
    CardEntry e;
    switch (move.idtrans) {
    case Sales:
        if (move.idlokasi == location) {
            e.nama = move.keterangan;
            e.pgQty = move.pc;
        } else {
            // Goods leaving another location for this one arrive here: a receipt, no description.
            e.pnQty = -move.pc;
        }
        break;
    case Purchase:
        e.nama = move.keterangan;
        e.pnQty = move.pc;
        break;
    case Count:
        e.nama = move.keterangan;
        e.saQty = move.pc;
        break;
    default:
        break;
    }
    return e;
}

namespace {

// The card built from moves handed over one at a time, in the order they are listed, without
// holding the moves: the rows before the range only add to the opening balance.
class CardBuilder {
public:
    CardBuilder(const QDate &from, const QDate &to, int location) : m_from(from), m_to(to), m_location(location) {}

    void add(const CardMove &m)
    {
        if (m.tanggal < m_from) {
            m_card.openingBalance += classifyMove(m, m_location).quantity();
            m_latestEarlier = m;
        } else if (m.tanggal <= m_to) {
            m_card.lines.append(lineOf(m, classifyMove(m, m_location)));
        }
    }

    StockCard finish() &&
    {
        if (m_latestEarlier) {
            CardLine opening = lineOf(*m_latestEarlier, {});
            opening.opening = true;
            opening.nama = QString::fromLatin1(OpeningBalanceText);
            opening.saQty = opening.pnQty = opening.pgQty = 0.0;
            opening.pcPlus = m_card.openingBalance;
            m_card.lines.prepend(std::move(opening));
        }
        // Numbers and running balances once every row is in: the opening balance counts
        // every earlier move wherever it was listed.
        double balance = m_card.openingBalance;
        int no = 0;
        for (CardLine &l : m_card.lines) {
            l.no = ++no;
            if (l.opening)
                continue;
            balance += CardEntry{QString(), l.saQty, l.pnQty, l.pgQty}.quantity();
            l.pcPlus = balance;
        }
        return std::move(m_card);
    }

private:
    QDate m_from;
    QDate m_to;
    int m_location;
    StockCard m_card;
    std::optional<CardMove> m_latestEarlier;
};

// Hands each stock-card row of the item that a card from `from` to `to` needs to `take`, in
// date order and, within a day, in the order they were written.
template <typename Take>
void readMoves(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to, int location, Take take)
{
    // Everything before the start makes the opening balance, also when the start lies after the end.
    const QDate last = std::max(from.addDays(-1), to);
    QSqlQuery q = db.execForwardOnly(
        QStringLiteral("SELECT idbarang, idlokasi, idatl, idtrans, nobukti, tanggal, keterangan, pc, NoUrut "
                       "FROM %1 WHERE idbarang = ? AND tanggal <= ? AND (idlokasi = ? OR idatl = ?) "
                       "ORDER BY tanggal, NoUrut")
            .arg(db.names().Tbl_G14_katustok),
        {idbarang, last, location, location});
    // Read by position: a year of moves runs through here, and reading them by name made a
    // card take half as long again. The columns are those of the statement just above.
    CardMove m;
    while (q.next()) {
        m.idbarang = int(q.value(0).toLongLong());
        m.idlokasi = int(q.value(1).toLongLong());
        m.idatl = int(q.value(2).toLongLong());
        m.idtrans = int(q.value(3).toLongLong());
        m.nobukti = q.value(4).toString();
        m.tanggal = RowReader::dateOf(q.value(5));
        m.keterangan = q.value(6).toString();
        m.pc = q.value(7).toDouble();
        m.noUrut = int(q.value(8).toLongLong());
        take(m);
    }
}

} // namespace

StockCard buildStockCard(const QList<CardMove> &moves, const QDate &from, const QDate &to, int location)
{
    CardBuilder card(from, to, location);
    for (const CardMove &m : moves)
        card.add(m);
    return std::move(card).finish();
}

QList<CardMove> readCardMoves(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to, int location)
{
    QList<CardMove> moves;
    readMoves(db, idbarang, from, to, location, [&moves](const CardMove &m) { moves.append(m); });
    return moves;
}

StockCard loadStockCard(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to, int location)
{
    CardBuilder card(from, to, location);
    readMoves(db, idbarang, from, to, location, [&card](const CardMove &m) { card.add(m); });
    return std::move(card).finish();
}

reports::ReportData stockCardData(const StockCard &card)
{
    const QStringList fields{QStringLiteral("No"),    QStringLiteral("IDBarang"), QStringLiteral("IDLokasi"),
                             QStringLiteral("Kode"),  QStringLiteral("Nama"),     QStringLiteral("Tanggal"),
                             QStringLiteral("NoUrut"), QStringLiteral("SAQty"),   QStringLiteral("PnQty"),
                             QStringLiteral("PgQty"), QStringLiteral("PcPlus"),   QStringLiteral("SABall"),
                             QStringLiteral("PnBall"), QStringLiteral("PgBall")};
    QList<QVariantList> rows;
    rows.reserve(card.lines.size());
    for (const CardLine &l : card.lines) {
        const QVariant ball = l.opening ? QVariant(0.0) : QVariant();
        rows << QVariantList{l.no,
                             l.idbarang,
                             l.idlokasi,
                             l.kode,
                             l.nama,
                             l.tanggal,
                             l.noUrut,
                             quantityValue(l.saQty),
                             quantityValue(l.pnQty),
                             quantityValue(l.pgQty),
                             l.pcPlus,
                             ball,
                             ball,
                             ball};
    }
    return reports::ReportData(fields, rows);
}

reports::Report stockCardLayout()
{
    using namespace reports;
    Report r(QStringLiteral("KARTU STOK"));
    r.addPageHeader({QStringLiteral("[NamaPerusahaan]"), QString(), QString()});
    r.addHeaderField(QStringLiteral("Nama Barang"), QStringLiteral("[Lokasi]"));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No Bukti"), QStringLiteral("Kode"), 32));
    r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("Nama")));
    r.addColumn(fieldColumn(QStringLiteral("Opname"), QStringLiteral("SAQty"), 20, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Masuk"), QStringLiteral("PnQty"), 20, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Keluar"), QStringLiteral("PgQty"), 20, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Saldo"), QStringLiteral("PcPlus"), 22, Format::Quantity));
    return r;
}

reports::Report stockCardReport(const StockCard &card, const QString &itemName)
{
    reports::Report r = reports::layout(QString::fromLatin1(StockCardTemplate));
    r.setData(stockCardData(card));
    r.setVariable(QStringLiteral("Lokasi"), itemName);
    r.setVariable(QStringLiteral("SOH"), 0);
    r.setVariable(QStringLiteral("SEH"), 0);
    return r;
}

} // namespace stock
