#pragma once
// The printed stock card of one item over a date range: one opening row "Saldo Awal" standing
// for every movement before the range, then one row per movement inside it, each quantity in
// its column (stock count, receipts, issues) and the running balance after it.
//
// The card is built in memory for each print from the stock-card rows (G14_katustok), so two
// workstations printing cards at the same time never see each other's rows. Nothing is written.

#include "shell/core/dbcontext.h"
#include "shell/core/report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace stock {

// The location every stock-card writer stores in idlokasi, and so the one a card is printed for.
inline constexpr int CardLocation = 3;

inline constexpr const char *StockCardTemplate = "fr_Persediaan_Stok_Kartu.frf";
inline constexpr const char *OpeningBalanceText = "Saldo Awal";

// One stock-card row as the card reads it.
struct CardMove {
    int idbarang = 0;
    int idlokasi = 0;
    int idatl = 0;       // the second location of a movement between locations
    int idtrans = 0;     // 0 purchase side, 1 stock count, 2 sales side
    QString nobukti;
    QDate tanggal;
    QString keterangan;
    double pc = 0;       // signed: positive into stock, negative out of it
    int noUrut = 0;
};

} // namespace stock

// A year of moves runs through lists of these: they grow by moving their memory, not row by row.
Q_DECLARE_TYPEINFO(stock::CardMove, Q_RELOCATABLE_TYPE);

namespace stock {

// Where a movement lands on the card of `location`: its description and the one quantity
// column it fills (none for a side the card does not know).
struct CardEntry {
    QString nama;
    std::optional<double> saQty;   // stock count
    std::optional<double> pnQty;   // receipts: the purchase side, or a move from another location
    std::optional<double> pgQty;   // issues: the sales side of this location (a return is positive)
    double quantity() const { return saQty.value_or(0) + pnQty.value_or(0) + pgQty.value_or(0); }
};
CardEntry classifyMove(const CardMove &move, int location = CardLocation);

struct CardLine {
    int no = 0;          // 1, 2, 3 ... in the order the card prints
    bool opening = false;
    int idbarang = 0;
    int idlokasi = 0;
    QString kode;        // document number
    QString nama;
    QDate tanggal;
    int noUrut = 0;
    std::optional<double> saQty;
    std::optional<double> pnQty;
    std::optional<double> pgQty;
    double pcPlus = 0;   // the balance after this row
};

} // namespace stock

Q_DECLARE_TYPEINFO(stock::CardLine, Q_RELOCATABLE_TYPE);

namespace stock {

struct StockCard {
    double openingBalance = 0;   // 0 when nothing moved before the range
    QList<CardLine> lines;
    // The balance after the last row printed (the opening balance for a card without movements).
    double closingBalance() const { return lines.isEmpty() ? openingBalance : lines.constLast().pcPlus; }
};

// The card over `moves` (in date order; rows after `to` are ignored): the rows dated before
// `from` make the opening row, which keeps the document number, date and line number of the
// latest of them; the rows from `from` to `to` follow with their running balance. A start
// after the end leaves just the opening row.
StockCard buildStockCard(const QList<CardMove> &moves, const QDate &from, const QDate &to,
                         int location = CardLocation);

// The item's stock-card rows of `location` (as idlokasi or idatl) that a card from `from`
// to `to` needs, in date order and, within a day, in the order they were written.
QList<CardMove> readCardMoves(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to,
                              int location = CardLocation);

// buildStockCard() over readCardMoves(), without holding the moves.
StockCard loadStockCard(const core::DbContext &db, int idbarang, const QDate &from, const QDate &to,
                        int location = CardLocation);

// The card's rows for its report, under the card's column names (No, IDBarang, IDLokasi, Kode,
// Nama, Tanggal, NoUrut, SAQty, PnQty, PgQty, PcPlus, SABall, PnBall, PgBall).
reports::ReportData stockCardData(const StockCard &card);

// The printed card: the layout with the card's rows and its variables "Lokasi" (the item's
// name), "SOH" and "SEH" (0).
reports::Report stockCardReport(const StockCard &card, const QString &itemName);

// The layout registered under StockCardTemplate.
reports::Report stockCardLayout();

} // namespace stock
