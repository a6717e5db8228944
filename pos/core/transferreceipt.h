#pragma once
// Receiving a branch transfer: the transfers the online database holds for this store, the
// lines of one of them as the receipt takes them (prices per piece), and the save of a
// receipt as lines of G15_kirimbarang with the transfer stamped as received on the server;
// the lines keep the transfer's id and the stamp, which deleting the receipt takes off.
//
// The two databases share no transaction, so the save orders its steps for a failure to
// leave both sides "not received": the local lines are written first in the local
// transaction, the server's stamp is committed last inside it, and the local commit follows.
// When anything fails before the stamp, the local work is rolled back and the server was never
// touched; when the local commit fails after the stamp, or the stamp's own commit lost its
// answer, the stamp is taken back. The stamp
// goes only on a transfer nobody received yet, so one transfer is never received twice, also
// from two workstations at once.
//
// Receiving does not touch stock: the lines are applied later (transferapply.h).

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

class OnlineConnection;
class TDMInventory;

namespace transferreceipt {

// One line of a receipt (a row of the work grid).
struct Line {
    // Whether the row holds an item: a typed line found in the item master, or a line loaded
    // from the server (whose product id may be 0 where the item is not known online).
    bool filled = false;
    qint64 item = 0;        // the local item id of a typed line, the online product id of a loaded one
    QString code = {};
    QString name = {};
    QString unit = {};
    double quantity = 0;    // in pieces
    double stock = 0;       // a typed line: the item's stock in the chosen warehouse
    QString category = {};
    Money buy = {};         // per piece
    Money sell = {};        // per piece
};

// The transfers addressed to this store (`myOn`, its online id, under the shop's registrant
// of the settings) sent on `day`: every header column with the destination's name as
// toko_tujuan, in the server's key order.
QSqlQuery incoming(const QSqlDatabase &db, const QDate &day, int myOn);

// A transfer of the server list, as incoming() reads it.
struct Incoming {
    qint64 id = 0;           // id_mutasi
    QString number = {};     // no_mutasi
    QDateTime sent = {};     // tgl_mutasi
    QString destination = {};
    Money value = {};        // total_harga_beli
};

// incoming() and loadLines() read through the online connection (OnlineConnection::read():
// away from the window's thread, taken up once when the server dropped it): empty when read,
// with the rows in `out`, else why not.
QString readIncoming(const OnlineConnection &connection, const QDate &day, int myOn, QList<Incoming> &out);
QString readLines(const OnlineConnection &connection, const QString &number, QList<Line> &out);

// The server's mark of a received transfer, each sent through the online connection
// (OnlineConnection::send()) and committed on the server at once. stamp() puts `mark` on a
// transfer nobody received yet: nothing when it did, NumberUsedText when the transfer was
// received already, else why the server did not take it; `commitUnknown`, when given, tells
// that the connection broke during the commit itself, so the server may hold the mark.
// unstamp() takes exactly that mark off again (a later receipt's stamp stays): empty when it
// committed, else why not.
std::optional<QString> stamp(const OnlineConnection &connection, qint64 transfer, const QString &mark,
                             bool *commitUnknown = nullptr);
QString unstamp(const OnlineConnection &connection, qint64 transfer, const QString &mark);

// A remote line with values of the whole line: its prices per piece (four decimals). A line
// without pieces has no price per piece: both stay 0.
Line lineFromRemote(qint64 product, const QString &code, const QString &name, const QString &unit, double pieces,
                    const Money &lineBuy, const Money &lineSell);

// The lines of transfer `number` in the server's order. Throws schema::DbError.
QList<Line> loadLines(const QSqlDatabase &db, const QString &number);

struct Receipt {
    QString number;          // notabeli
    int warehouse = 0;       // the chosen warehouse (not stored)
    QString truck = {};
    QString driver = {};
    QList<Line> lines = {};
    // The server's transfer whose lines were loaded (id_mutasi), stamped by the save; none for
    // a receipt typed by hand.
    std::optional<qint64> transfer = {};
};

// The checks, then the save as described above. `afterStamp` runs right after the server
// committed its stamp, inside the local transaction (a test fails the local side there).
// Saved: the lines are stored and the transfer stamped. Refused: the number is used, no
// warehouse, an empty first row, or the transfer was received already; nothing written.
// Failed: nothing kept on either side.
SaveResult save(TDMInventory &dm, const OnlineConnection &connection, const Receipt &receipt,
                const std::function<void()> &afterStamp = {});
// The message of a save that failed for `reason`.
QString failureText(const QString &reason);

inline const QString NumberUsedText = QStringLiteral("Nomor Nota sudah pernah dipakai");
inline const QString EmptyText = QStringLiteral("Data Masih kosong");
inline const QString SavedText = QStringLiteral("Data berhasil disimpan");
inline const QString SaveFailedText = QStringLiteral("Data gagal disimpan. Silakan diulangi lagi");
inline const QString NegativeText = QStringLiteral("Jml Fisik tidak boleh lebih kecil dari Nol !!!");
inline const QString CloseQuestion = QStringLiteral("Anda ingin keluar ?");

} // namespace transferreceipt
