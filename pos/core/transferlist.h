#pragma once
// The list of the branch transfers this store made, and their sending to the online database.
//
// A transfer is stored by the transfer kind of the cashier window in G8_jual_m / G8_jualdtl_m
// with the receiving store (a row of G1_mytoko) as its partner. Sending copies its header and
// lines into tb_mutasi / tb_mutasi_detail in one remote transaction; the local sent mark
// (`upload`) is set in a local transaction only after the server committed, so a send that
// fails anywhere leaves the transfer unsent and nothing of it on the server. A number the
// server already holds is never sent again. Clearing the mark touches the local row only.

#include "shell/core/listkind.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <functional>

class OnlineConnection;
class TDMInventory;
struct Session;

namespace transferlist {

const lists::ListKind &kind();

// Takes back what the transfer's save applied and removes it; a posted transfer is refused.
// The server rows of a sent transfer are not touched.
SaveResult remove(TDMInventory &dm, const Session &s, qint64 id);

// Sends transfer `id` through `connection` (OnlineConnection::send(): a connection of its
// own, and once more when the server dropped it before the commit began). `afterLine` is
// called after each line row is written on the server (1 for the first), before the commit,
// on the send's own thread. Saved: header and lines committed on the server, then the local
// mark committed. Refused: the number is on the server already, the transfer is marked sent
// or gone, or the workstation is offline; nothing written on either side. Failed: the reason,
// with nothing kept on the server and the transfer still unsent.
SaveResult send(TDMInventory &dm, OnlineConnection &connection, qint64 id,
                const std::function<void(int)> &afterLine = {});

// The list's reconnect: whether the server answers its probe, read through `connection`
// (OnlineConnection::read(): away from the window's thread, once more when the server
// dropped the connection). Empty when it answered, else why not; the list tells nobody.
QString probe(const OnlineConnection &connection);

// Clears the sent mark of transfer `id` (the server keeps its rows).
SaveResult unmarkSent(TDMInventory &dm, qint64 id);

inline const QString SendQuestion = QStringLiteral("Yakin Ingin Mengirim Data Mutasi");
inline const QString SentText = QStringLiteral("Data berhasil dikirim");
inline const QString NumberUsedText = QStringLiteral("Nomor Mutasi sudah pernah dipakai");
inline const QString AlreadySentText = QStringLiteral("Mutasi ini sudah dikirim");
inline const QString OfflineText = QStringLiteral("Komputer tidak terhubung ke internet");
inline const QString SendFailedText = QStringLiteral("Data mutasi gagal dikirim. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n");
// The server committed but the local mark could not be written.
inline const QString MarkFailedText =
    QStringLiteral("Data mutasi sudah diterima server, tetapi tanda kirim gagal disimpan.\r\nPesan kesalahan :\r\n");
QString unmarkQuestion(const QString &number);
inline const QString UnmarkFailedText = QStringLiteral("Data gagal di un posting !\r\nPesan kesalahan : \r\n");

} // namespace transferlist
