#pragma once
// The history of received branch transfers (G15_kirimbarang) for a period: the receipts, one
// row per nota number, the loads per driver and per vehicle, the lines of one receipt, and
// the deletion of a receipt. A receipt whose lines were applied to stock is not deleted: its
// number would be free again, and the same transfer could be received and applied twice.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

class OnlineConnection;
class TDMInventory;

namespace deliveryhistory {

enum class Group { Driver, Vehicle };

// `order` of the lists below: an " ORDER BY ..." clause naming their own result columns (as
// ListSort gives it for a title click); empty for their usual order.

// notabeli, tglkirim, jam, truck, sopir of the receipts of [from, to]; with `group` and
// `contains`, only lines whose driver or vehicle contains that text.
QSqlQuery receipts(core::DbContext db, const QDate &from, const QDate &to, std::optional<Group> group = std::nullopt,
                   const QString &contains = QString(), const QString &order = QString());
// sopir or truck, nett (summed), jml (sum of jum), berat1, berat2, sisapiutang, total (sum of totalharga).
QSqlQuery summary(core::DbContext db, Group group, const QDate &from, const QDate &to, const QString &order = QString());
// kodebarang, namabarang, nett, baru of receipt `number`.
QSqlQuery lines(core::DbContext db, const QString &number);

// Deletes every line of receipt `number` in one transaction; refused when a line is applied.
// A receipt of a server's transfer first takes its stamp off the transfer on the server (the
// last step before the local commit, which stamps it again should the commit fail), so the
// transfer can be received again, through the online connection (OnlineConnection::send():
// away from the window's thread, taken up once when the server dropped it before the commit);
// refused, with nothing deleted, when the server cannot be reached. `afterUnstamp` runs right after the server took the stamp off (a test fails the
// local side there).
SaveResult remove(TDMInventory &dm, const OnlineConnection &connection, const QString &number,
                  const std::function<void()> &afterUnstamp = {});

QString deleteQuestion(const QString &number);
inline const QString DeleteFailedText = QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n");
inline const QString AppliedText = QStringLiteral("Penerimaan ini sudah masuk ke stok, tidak bisa dihapus");
inline const QString OfflineText =
    QStringLiteral("Penerimaan tidak dihapus: tanda terima mutasi di server online tidak dapat dihapus.\r\n"
                   "Periksa koneksi ke server online lalu ulangi.\r\n");

} // namespace deliveryhistory
