#pragma once
// The service order boards: restaurant, workshop and salon orders from entry through their
// stages of work to the till. One board, three modes; what differs between the modes is in
// the policy, everything else is shared. Every command that writes more than one row runs in
// one transaction of the data module, so two workstations on the same orders never see half
// of a command.

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;
class TDMInventory;
struct Session;

namespace serviceboard {

enum class Mode { Restaurant = 1, Workshop = 2, Salon = 3 };

// What a board of one mode calls things and how its lines move.
struct ModePolicy {
    Mode mode;
    QString className;         // the registered window class
    QString menuText;          // the cashier's popup entry
    QString flagColumn;        // G5_barang flag of the items the board offers
    QStringList headerLabels;
    QString entryTab;
    QString showFlagged;       // first item of the radio "Tampilkan"
    QStringList kinds;         // the kind radio's captions
    QStringList kindValues;    // what a line stores for each kind
    bool kindChoosable;        // the salon keeps its radio hidden at the first item
    bool nameRequired;         // the restaurant needs the orderer's name
    int stages;                // 2: kitchen and served; 3: waiting, in progress, finished
    QString staffTitle;        // title of the place or staff columns
    QString addingChoice;      // second item of "Baru" / ...
    QStringList stagePanels;   // captions of the monitoring line grids, per stage
    QString startCommand;      // stage 0 -> 1
    QString undoStartCommand;  // stage 1 -> 0
    QString finishCommand;     // stage 1 -> 2 (workshop and salon)
    QString undoFinishCommand; // stage 2 -> 1
    QString assignCommand;     // opens the technician assignment; empty on the restaurant board
    QString assignCaption;
    QString placeAddCaption;
    QString placeEditCaption;
    QString placeAddLabel;
    QString placeEditLabel;
    QString placeAddDescription;
};

const ModePolicy &policy(Mode mode);
const QList<Mode> &modes();
// The mode of a board by its popup entry or window class; Workshop when neither matches.
Mode modeOfText(const QString &textOrClass);

// The date and clock text an order or a stage is stamped with.
struct Moment {
    QDate date;
    QString clock;   // "HH:mm:ss"
};
// The moment of an event on a board: the clock's when it happens, never when the board opened.
Moment now();

// ---- Entering an order ----

// One row of the work table of the order being entered.
struct WorkLine {
    int idbarang = 0;
    QString namabarang;
    Money hsatuan;
    QString keterangan;
    QString lokasi;
};

// The order total and the number of lines with an item.
Money workTotal(const QList<WorkLine> &lines);
int lineCount(const QList<WorkLine> &lines);

struct OrderEntry {
    Mode mode = Mode::Workshop;
    bool adding = false;         // "Nambah ...": add to targetOrderId
    int targetOrderId = 0;
    QString name;                // orderer or customer as typed
    int customerId = 1;
    Money downPayment;           // restaurant only
    int persons = 1;
    QString place;               // the table, technician or care worker chosen in the place list
    Moment moment;
    QList<WorkLine> lines;
};

// Texts of the refusals.
inline const QString NameMissing = QStringLiteral("Nama Pemesan belum diisi");
inline const QString NothingOrdered = QStringLiteral("Belum ada item yang dipesan");
inline const QString NoOrderToAdd = QStringLiteral("Pilih dulu pesanan yang akan ditambah");
inline const QString OrderGone = QStringLiteral("Pesanan sudah dibayar atau dihapus");
inline const QString Saved = QStringLiteral("Data berhasil di simpan");

// "Simpan": a new order with its lines, or the lines added to an open order; the result's
// id is the order's id (the new one from the insert).
SaveResult saveOrder(TDMInventory &dm, const Session &s, const OrderEntry &entry);

// ---- Orders and their lines ----

struct OrderRow {
    int id = 0;
    QString name;          // nojual
    QString customerName;  // the customer's master name
    int customerId = 1;
    QDate tglpesan;
    QString jampesan;
    QDate tglselesai;
    QString jamselesai;
    Money total;           // totaljual2
    Money downPayment;     // uangmuka
    int qtyOrder = 0;
    int qtySaji = 0;
    int qtySaji2 = 0;
    int persons = 0;
    int queue() const { return qtyOrder - qtySaji - qtySaji2; }
};

// The mode's unpaid orders; `byNameDescending` for the payment tab, else by id.
QList<OrderRow> openOrders(TDMInventory &dm, Mode mode, bool byNameDescending = false);

// The monitoring list's order by one of its columns (-1: by id, the order it opens with).
struct OrderSort {
    int column = -1;
    bool descending = true;
    bool operator==(const OrderSort &) const = default;
};
// The sort after a click on `column`'s title: a new column starts descending, the same
// column again reverses the direction.
OrderSort nextSort(const OrderSort &current, int column);
// The mode's unpaid orders sorted by the field behind the monitoring list's column.
QList<OrderRow> monitoredOrders(TDMInventory &dm, Mode mode, const OrderSort &sort);

struct LineRow {
    int idjualp = 0;
    int idjual = 0;
    int idbarang = 0;
    QString kode;
    QString namabarang;
    double jml = 0;
    Money hsatuan;
    QDate tglpesan;
    QString jampesan;
    QDate tglselesai;
    QString jamselesai;
    QString keterangan;          // the line's note, or the staff assigned to it
    QString mejapesan;
    QString pemesan;
    QString lokasi;
    QString nojual;
    int stage = 0;
};

// Reads line rows from a query with the columns (by these names) idjualp, idjual, idbarang, kode, namabarang,
// jml, hsatuan, tglpesan, jampesan, tglselesai, jamselesai, keterangan, mejapesan,
// pemesan, lokasi_bungkus, nojual, proses.
QList<LineRow> readLines(QSqlQuery &q);
// The order's lines in one stage, by item name.
QList<LineRow> orderLines(TDMInventory &dm, int orderId, int stage);
// The order's lines not yet paid nor picked for payment, by item name ("Detail Order").
QList<LineRow> unpaidLines(TDMInventory &dm, int orderId);
// Every line of the mode's unpaid orders in `stage` (-1: every stage), for the kitchen and
// grouping tabs.
QList<LineRow> openLines(TDMInventory &dm, Mode mode, int stage = -1);

// The small grids beside a grouping tab: the sum of `jml` per item name, per place
// (`mejapesan`) or per kind (`lokasi_bungkus`), in the order of the grouped value.
enum class SumBy { Item, Place, Kind };
struct QtySum {
    QString key;
    double qty = 0;
    bool operator==(const QtySum &) const = default;
};
QList<QtySum> sumLines(const QList<LineRow> &lines, SumBy by);

// The "Grouping" tab: the lines grouped by their orderer (`pemesan`, groups by name), each
// group's lines by item code.
struct LineGroup {
    QString orderer;
    QList<LineRow> lines;
};
QList<LineGroup> linesByOrderer(const QList<LineRow> &lines);

// ---- Stages ----

enum class LineCommand { Start, UndoStart, Finish, UndoFinish };
// Moves a line one stage on or back together with its order's counters. A line no longer in
// the stage the command starts from (another workstation moved it) is left as it is.
SaveResult moveLine(TDMInventory &dm, const Session &s, int lineId, LineCommand command, const Moment &now);

// ---- Deleting an order ----

inline const QString DeleteQuestion = QStringLiteral("Ingin Menghapus Pesanan");
// The question when the order holds a down payment: it names the amount.
QString deleteQuestion(const Money &downPayment);
// The operator right that allows deleting an order with a down payment.
inline const QString DeleteRight = QStringLiteral("JualHapusData");
inline const QString DeleteDenied = QStringLiteral("Pesanan dengan uang muka hanya boleh dihapus oleh operator yang berhak menghapus data penjualan");
// "Hapus Antrian": the order, its lines and its lines' places on any merged-payment list.
// An order with a down payment needs the delete right of the session's operator.
SaveResult deleteOrder(TDMInventory &dm, const Session &s, int orderId);
Money downPaymentOf(TDMInventory &dm, int orderId);

// ---- Counters and colours ----

struct Counters {
    int stage0 = 0;        // waiting lines (kitchen queue)
    int stage1 = 0;        // in progress / served
    int stage2 = 0;        // finished
    int persons = 0;
    int eatIn = 0;
    int takeAway = 0;
    Money today;           // orders dated today
    Money unpaid;          // unpaid orders
};
Counters counters(TDMInventory &dm, Mode mode, const QDate &today);

// The header labels lbl2, lbl5, lbl6, lbl7, lbl9 and lbl10 (empty where the board has none).
QStringList counterTexts(Mode mode, const Counters &c);

struct RowColours {
    bool apply = false;   // false: the grid's own colours
    QColor text;
    QColor background;
};
RowColours rowColours(Mode mode, const OrderRow &order);

// ---- Technician assignment ----

// The names the assignment dialog offers: the mode's staff.
QStringList staffNames(TDMInventory &dm, Mode mode);
// A name picked in the dialog's list joins the names typed so far.
QString addName(const QString &names, const QString &picked);
// "OK": the names onto one line, or onto every line of its order.
SaveResult assignStaff(TDMInventory &dm, const Session &s, int orderId, int lineId, bool wholeOrder,
                       const QString &names);

} // namespace serviceboard
