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

StockCard buildStockCard(const QList<CardMove> &moves, const QDate &from, const QDate &to, int location)
{
    StockCard card;
    const CardMove *latestEarlier = nullptr;
    for (const CardMove &m : moves) {
        if (m.tanggal < from) {
            card.openingBalance += classifyMove(m, location).quantity();
            latestEarlier = &m;
        }
    }
    int no = 0;
    if (latestEarlier) {
        CardLine opening = lineOf(*latestEarlier, {});
        opening.opening = true;
        opening.nama = QString::fromLatin1(OpeningBalanceText);
        opening.saQty = opening.pnQty = opening.pgQty = 0.0;
        opening.pcPlus = card.openingBalance;
        opening.no = ++no;
        card.lines << opening;
    }
    double balance = card.openingBalance;
    for (const CardMove &m : moves) {
        if (m.tanggal < from || m.tanggal > to)
            continue;
        const CardEntry entry = classifyMove(m, location);
        CardLine l = lineOf(m, entry);
        balance += entry.quantity();
        l.pcPlus = balance;
        l.no = ++no;
        card.lines << l;
    }
    return card;
}

QList<CardMove> readCardMoves(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to, int location)
{
    // Everything before the start makes the opening balance, also when the start lies after the end.
    const QDate last = std::max(from.addDays(-1), to);
    QSqlQuery q = db.exec(QStringLiteral("SELECT idbarang, idlokasi, idatl, idtrans, nobukti, tanggal, keterangan, pc, NoUrut "
                                         "FROM %1 WHERE idbarang = ? AND tanggal <= ? AND (idlokasi = ? OR idatl = ?) "
                                         "ORDER BY tanggal, NoUrut")
                              .arg(db.names().Tbl_G14_katustok),
                          {idbarang, last, location, location});
    QList<CardMove> moves;
    // Read by position: a year of moves runs through here, and reading them by name made a
    // card take half as long again. The columns are those of the statement just above.
    while (q.next()) {
        CardMove m;
        m.idbarang = q.value(0).toInt();
        m.idlokasi = q.value(1).toInt();
        m.idatl = q.value(2).toInt();
        m.idtrans = q.value(3).toInt();
        m.nobukti = q.value(4).toString();
        m.tanggal = RowReader::dateOf(q.value(5));
        m.keterangan = q.value(6).toString();
        m.pc = q.value(7).toDouble();
        m.noUrut = q.value(8).toInt();
        moves << m;
    }
    return moves;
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
