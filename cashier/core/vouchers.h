#pragma once
// Customer vouchers: the customers' purchases and profit of a period gathered from the stored
// sales (less their returns) and added to each customer's running totals in `voucher`; profit
// tiers in `voucher_analisa` that turn the accumulated profit into a voucher amount; the list
// of customer vouchers with its two print-outs. Every command is one transaction.

#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDMInventory;
struct Session;

namespace reports {
class Report;
}

namespace vouchers {

// ---- Periods -------------------------------------------------------------------------------

struct Period {
    QDate from;
    QDate to;
    bool operator==(const Period &) const = default;
};
// "Januari" .. "Desember" ("Nopember" is month 11).
const QStringList &monthNames();
Period dayPeriod(const QDate &day);
Period monthPeriod(int year, int month);
Period yearPeriod(int year);
// The years of the period tree: awaltahun through tahun of the shop profile (G1_X); the
// current year alone when the profile names none.
QList<int> profileYears(const QSqlDatabase &db, int currentYear);

// ---- Purchase history ----------------------------------------------------------------------

// One row per customer with sales or returns in the period: idpembeli, kode, nama, alamat1,
// telpon, total (sales less returns), totallaba (the same for profit), jml (receipts).
BoundStatement historyStatement(const Period &period);

enum class AddMode {
    ExistingOnly,      // "Masukan Voucher": customers without a voucher row are left out
    AddNewCustomers,   // "Masukan Perhitungan Voucher  Cek Member Baru"
};
inline constexpr const char *AddQuestion = "Ingin Menghitung Laba Kembali";
inline constexpr const char *AddedText = "Laba berhasil diperbarui\n";
// Adds the period's figures to the customers' voucher rows, in one transaction. The days of
// the period a customer's row already holds are left out, so adding a period again (or one
// that overlaps it) counts each sale once. Returns the number of customers changed.
SaveResult addHistory(TDMInventory &dm, const Session &session, const Period &period, AddMode mode);

// ---- Tiers ---------------------------------------------------------------------------------

struct Tier {
    qint64 id = 0;
    QString kode;
    QString nama;
    Money from;     // inclusive
    Money to;       // exclusive
    Money amount;
};
// In stored order: where tiers overlap, the later one wins.
QList<Tier> tiers(const QSqlDatabase &db);
BoundStatement tierStatement();
// Refused with "Kode Voucher belum diisi" (edtkode) or "Nama Voucher belum diisi" (edtnama).
SaveResult saveTier(TDMInventory &dm, const Session &session, const Tier &tier);
QString deleteTierQuestion(const QString &kode);
SaveResult deleteTier(TDMInventory &dm, const Session &session, qint64 idvoucher);

inline constexpr const char *CalculatedText = "Data  Berhasil Disimpan";
// Marks every customer "Belanja" (profit above 0) or "Tidak Belanja", and gives each the
// amount of the stored tier holding its profit; a customer in no tier gets no bonus, not the
// one of an earlier run. One transaction.
SaveResult calculate(TDMInventory &dm, const Session &session);

// ---- Customer voucher list -----------------------------------------------------------------

// Every row of `voucher`, in stored order, or by `orderColumn` (one of listColumns()).
BoundStatement listStatement(const QString &orderColumn = QString(), bool descending = false);
// The list's columns and their titles, in grid order.
struct ListColumn {
    QString field;
    QString title;
};
const QList<ListColumn> &listColumns();

// Clearing and emptying the table need the operator's customer-master right.
inline constexpr const char *Right = "MasterPelanggan";
// Why the operator may not clear or empty the vouchers; empty when it may.
QString rightRefusal(const QSqlDatabase &db, const Session &session);
QString clearQuestion();
QString deleteAllQuestion();
// "Clear Data": every customer's figures and bonus back to 0, the days added forgotten.
SaveResult clearFigures(TDMInventory &dm, const Session &session);
// "Hapus Data ": every customer row and the days added removed.
SaveResult deleteAll(TDMInventory &dm, const Session &session);

// The print-outs of the list, registered as report layouts under their template names.
inline constexpr const char *VoucherTemplate = "Report\\fr_Custom_Print_Voucher.frf";
inline constexpr const char *CustomerTemplate = "Report\\frLaporanDataPelangganVoucher.frf";
void registerLayouts();
// The report of `templateName` over the list as loaded (`rows`), with the summaries of the
// stored table: per voucher amount, per mark and over all.
reports::Report report(const QSqlDatabase &db, const QString &templateName, const QList<QVariantList> &rows,
                       const QStringList &fields);

} // namespace vouchers
