#pragma once
// The branch transfers as the online database holds them: the headers of a date range with
// the receiving store's name, their values summed per receiving store, and the lines of one
// transfer with the quantities sent and received. Only this store's own transfers are read
// (its store id and registrant id from the settings), never another branch's.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <utility>

namespace transferremote {

// The headers whose sending day lies in [from, to], of every destination or of one, newest
// first when one destination is asked for.
QSqlQuery headers(const QSqlDatabase &db, const QDate &from, const QDate &to,
                  std::optional<qint64> destination = std::nullopt);
// One row per destination: toko_tujuan, id_toko_tujuan, total_harga_beli, total_harga_jual.
QSqlQuery perDestination(const QSqlDatabase &db, const QDate &from, const QDate &to);
// The lines of transfer `number`.
QSqlQuery lines(const QSqlDatabase &db, const QString &number);

// The range of a period node: the whole year for month 0, else that month.
std::pair<QDate, QDate> periodRange(int year, int month);

} // namespace transferremote
