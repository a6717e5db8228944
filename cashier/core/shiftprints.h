#pragma once
// The shift report's print-outs on the receipt printer: plain text lines, 40 characters wide
// on 75 mm paper and 32 on 60 mm, sent as the job "Print " through the print file.
// Receipt numbers and amounts are never cut: a column too narrow for one grows instead.
// Building a print-out reads the figures and never changes them.

#include "cashier/core/shiftreport.h"

#include "shell/core/shopprofile.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace shiftprints {

enum class Paper { Mm75, Mm60 };
int width(Paper paper);

// The label and the amount of every row of a list (payments, credit receipts), in order.
template <typename Row>
QList<QPair<QString, Money>> labelled(const QList<Row> &rows, QString Row::*label, Money Row::*amount)
{
    QList<QPair<QString, Money>> out;
    for (const Row &r : rows)
        out.append({r.*label, r.*amount});
    return out;
}

// "Laporan Kasir": the shop's head, the day and cashier of the figures, every figure, the
// counted cash and its difference, then the payment list.
QStringList shiftReport(const shopprofile::Profile &shop, const shiftreport::Report &report,
                        const QList<shiftreport::PaymentLine> &payments, Paper paper);

// What the sales and expense reports print for: the shop, the cashier (0: every cashier),
// the period, the shift's day and the time of printing, the logged-in user and the paper.
struct ReportScope {
    shopprofile::Profile shop;
    int operatorId = 0;
    QString userName;
    QDate from;
    QDate to;
    QDate shiftDay;
    QTime now;
    Paper paper = Paper::Mm60;
};

// "Laporan Per Nota Per Kasir" (a cashier chosen) or "Laporan Per Nota Total": one line per
// receipt of the period, then the totals of its days. Throws schema::DbError.
QStringList receiptsReport(const core::DbContext &db, const ReportScope &scope);
// "Laporan Per Tanggal": the net sales of every day of the period, all cashiers.
QStringList dailyReport(const core::DbContext &db, const ReportScope &scope);
// "Laporan Per Kategori Per Kasir": the cashier's sales of the period per item category.
QStringList categoryReport(const core::DbContext &db, const ReportScope &scope);
// "Laporan Per Barang Per Kasir" (a cashier chosen) or "Laporan Per Barang Total": the
// quantity and amount sold of every item on posted receipts of the period.
QStringList itemReport(const core::DbContext &db, const ReportScope &scope);
// "Laporan Pengeluaran" (a cashier chosen) or "Laporan Pengeluaran Total". Only printed:
// the shift's "Pengeluaran" stays the chosen cashier's of the shift's day.
QStringList expenseReport(const core::DbContext &db, const ReportScope &scope);

// "Alat Pembayaran": the payment list of the period, always 32 wide.
QStringList paymentList(const shopprofile::Profile &shop, const QDate &from, const QDate &to,
                        const QList<shiftreport::PaymentLine> &payments);

// "Pelanggan Kredit": the credit receipts' customers and what they still owe, 32 wide.
QStringList creditList(const shopprofile::Profile &shop, const QDate &from, const QDate &to,
                       const QList<shiftreport::CreditReceipt> &receipts);

// Price tags of the changed items, 32 wide: each item with the day, the time and its tiers.
// Printing them does not mark the changes as printed. Throws schema::DbError.
QStringList priceTags(const core::DbContext &db, const QDate &day, const QTime &now,
                      const QList<shiftreport::PriceChange> &changes);

// Writes `lines` as the print file and sends it to the receipt printer as the job "Print ".
// False with the reason in `error` when the file or the printer failed.
bool print(const QStringList &lines, QString *error = nullptr);

} // namespace shiftprints
