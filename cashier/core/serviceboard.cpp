/*
 * Runs the order boards of the restaurant, the workshop and the salon on one shared pair of
 * tables, orders and order lines, told apart by cabe_salon. A policy per board supplies its words
 * and rules. saveOrder writes an order with its lines, moveLine takes a line through the stages
 * kept in proses and adjusts the counters qty_saji and qty_saji2 on the order, and the reading
 * functions turn both tables into lists, sums, counter texts and row colours. Changes run inside
 * runSave and are recorded in the audit log, and the counters stay right only while every stage
 * change goes through moveLine.
 */
#include "cashier/core/serviceboard.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"

#include <QMap>

#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

namespace serviceboard {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }
QString orders() { return names().Tbl_G8_jual_Resto; }
QString lines() { return names().Tbl_G8_jual_RestoDtl; }

// The restaurant has two stages, so the finish and assign texts are not set and stay empty.
ModePolicy restaurant()
{
    ModePolicy p{};
    p.mode = Mode::Restaurant;
    p.className = QStringLiteral("TfrmCariPaketResto");
    p.menuText = QStringLiteral("Cafe Resto");
    p.flagColumn = QStringLiteral("tampil_resto");
    p.headerLabels = {QStringLiteral("KASIR "), QStringLiteral("*** MENU CAFE && RESTO *** ")};
    p.entryTab = QStringLiteral("Menu Order");
    p.showFlagged = QStringLiteral("Menu Cafe Resto");
    // counters() looks for the same text "Bungkus" in lokasi_bungkus, so a changed spelling here
    // has to be made there too.
    p.kinds = {QStringLiteral("Makan dilokasi"), QStringLiteral("Bungkus")};
    p.kindValues = p.kinds;
    p.kindChoosable = true;
    p.nameRequired = true;
    p.stages = 2;
    p.staffTitle = QStringLiteral("Meja");
    p.addingChoice = QStringLiteral("Nambah Order");
    p.stagePanels = {QStringLiteral("Proses Dapur"), QStringLiteral("Sudah Disajikan")};
    p.startCommand = QStringLiteral("Sajikan ke Pelanggan");
    p.undoStartCommand = QStringLiteral("Batal Disajikan");
    p.placeAddCaption = QStringLiteral("Tambah Tempat Meja");
    p.placeEditCaption = QStringLiteral("Edit Tempat Meja");
    p.placeAddLabel = QStringLiteral("Meja");
    p.placeEditLabel = QStringLiteral("Meja");
    return p;
}

ModePolicy workshop()
{
    ModePolicy p{};
    p.mode = Mode::Workshop;
    p.className = QStringLiteral("TfrmCariPaketBengkel");
    p.menuText = QStringLiteral("Bengkel");
    p.flagColumn = QStringLiteral("tampil_bengkel");
    p.headerLabels = {QStringLiteral("BENGKEL"), QStringLiteral("*** MOBIL && MOTOR *** ")};
    p.entryTab = QStringLiteral("Pendaftaran && Pengecekan");
    p.showFlagged = QStringLiteral("Item Bengkel");
    p.kinds = {QStringLiteral("Perbaikan"), QStringLiteral("Ganti Suku Cadang")};
    // Labels and values pair up by position. The second value differs from its label: "Ganti Suku
    // Cadang" goes with "Ganti Sparepart".
    p.kindValues = {QStringLiteral("Perbaikan"), QStringLiteral("Ganti Sparepart")};
    p.kindChoosable = true;
    p.nameRequired = false;
    p.stages = 3;
    p.staffTitle = QStringLiteral("Teknisi");
    p.addingChoice = QStringLiteral("Nambah Perbaikan");
    p.stagePanels = {QStringLiteral("Detail Antrian Perbaikan"), QStringLiteral("Jenis Perbaikan Dalam Proses"),
                     QStringLiteral("Perbaikan Selesai")};
    p.startCommand = QStringLiteral("Mulai Perbaikan");
    p.undoStartCommand = QStringLiteral("Batal Proses");
    p.finishCommand = QStringLiteral("Selesai Perbaikan");
    p.undoFinishCommand = QStringLiteral("Batal Selesai");
    p.assignCommand = QStringLiteral("Masukan Teknisi");
    p.assignCaption = QStringLiteral("Teknisi");
    p.placeAddCaption = QStringLiteral("Tambah Teknisi");
    p.placeEditCaption = QStringLiteral("Edit Teknisi");
    p.placeAddLabel = QStringLiteral("Nama");
    p.placeEditLabel = QStringLiteral("Teknisi");
    p.placeAddDescription = QStringLiteral("Teknisi");
    return p;
}

// The salon is the workshop with its own words.
ModePolicy salon()
{
    // Whatever is not set below comes from the workshop, such as the three stages, the optional
    // name, the undo commands and placeAddLabel, so a change there reaches the salon as well.
    ModePolicy p = workshop();
    p.mode = Mode::Salon;
    p.className = QStringLiteral("TfrmCariPaketSalon");
    p.menuText = QStringLiteral("Barbershop && Salon");
    p.flagColumn = QStringLiteral("tampil_salon");
    p.headerLabels = {QStringLiteral("BARBERSHOP"), QStringLiteral("SALON"), QStringLiteral("Pria && Wanita")};
    p.entryTab = QStringLiteral("Pendaftaran");
    p.showFlagged = QStringLiteral("Item Salon");
    p.kinds = {QStringLiteral("Perawatan"), QStringLiteral("Item Barang")};
    p.kindValues = p.kinds;
    p.kindChoosable = false;
    p.staffTitle = QStringLiteral("Tenaga Perawat");
    p.stagePanels = {QStringLiteral("Detail Antrian Perawatan"), QStringLiteral("Jenis Perawatan Dalam Proses"),
                     QStringLiteral("Perawatan Selesai")};
    p.startCommand = QStringLiteral("Mulai Perawatan");
    p.finishCommand = QStringLiteral("Selesai Perawatan");
    p.assignCommand = QStringLiteral("Masukan Tenaga Perawat");
    p.assignCaption = QStringLiteral("Tenaga Perawat");
    p.placeAddCaption = QStringLiteral("Tambah Tenaga Perawat");
    p.placeEditCaption = QStringLiteral("Edit Tenaga Perawat");
    p.placeEditLabel = QStringLiteral("Nama");
    p.placeAddDescription = QStringLiteral("kapster");
    return p;
}

// The enum's number is what cabe_salon stores; renumbering Mode would hand existing orders to
// another board.
int modeValue(Mode mode) { return int(mode); }

QDate dateOf(const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); }
// Gives the time as HH:mm:ss when the database value converts to one, otherwise the value's own
// text; null gives an empty text.
QString clockOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : v.toString();
}

// Tries the formats in turn, so "9:05:00" and "14:30" are read as well as "09:05:00". A text that
// fits none gives an invalid time.
QTime timeOf(const QString &clock)
{
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(clock, QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return {};
}

// The columns of a line row, as lineFrom reads them.
const QString LineColumns = QStringLiteral(
    "d.idjualp, d.idJual, d.idbarang, b.kode, b.namabarang, d.jml, d.hsatuan, d.tglpesan, d.jampesan, "
    "d.tglselesai, d.jamselesai, d.keterangan, d.mejapesan, d.pemesan, d.lokasi_bungkus, o.nojual, d.proses");

// Reads the columns by name, so each field needs its column in LineColumns.
LineRow lineFrom(const RowReader &row)
{
    LineRow r;
    r.idjualp = row.integer("idjualp");
    r.idjual = row.integer("idJual");
    r.idbarang = row.integer("idbarang");
    r.kode = row.text("kode");
    r.namabarang = row.text("namabarang");
    r.jml = row.real("jml");
    r.hsatuan = row.money("hsatuan");
    r.tglpesan = dateOf(row.value("tglpesan"));
    r.jampesan = clockOf(row.value("jampesan"));
    r.tglselesai = dateOf(row.value("tglselesai"));
    r.jamselesai = clockOf(row.value("jamselesai"));
    r.keterangan = row.text("keterangan");
    r.mejapesan = row.text("mejapesan");
    r.pemesan = row.text("pemesan");
    r.lokasi = row.text("lokasi_bungkus");
    r.nojual = row.text("nojual");
    r.stage = row.integer("proses");
    return r;
}

// The outer joins keep a line whose item or order row is missing; its code, name or order name
// then come back null. A caller's condition on o or b can still drop such lines, as openLines
// does.
QString lineSelect()
{
    return QStringLiteral("SELECT %1 FROM %2 d LEFT OUTER JOIN %3 b ON d.idbarang = b.idbarang "
                          "LEFT OUTER JOIN %4 o ON d.idJual = o.idpenjualan ")
        .arg(LineColumns, lines(), names().Tbl_G5_barang, orders());
}

// The text is appended right after WHERE, so it must begin with a condition and may end with ORDER
// BY; params bind to its question marks in order.
QList<LineRow> linesOf(TDMInventory &dm, const QString &whereAndOrder, const QVariantList &params)
{
    QSqlQuery q = dm.exec(lineSelect() + QStringLiteral("WHERE ") + whereAndOrder, params);
    return readLines(q);
}

int wholeNumber(TDMInventory &dm, const QString &sql, const QVariantList &params)
{
    // A SUM over no rows is null, which becomes 0 here; a fractional sum is rounded to the nearest
    // whole number.
    return qRound(dm.scalar(sql, params).toDouble());
}

} // namespace

// The query must deliver the column names listed in LineColumns; it is read from its current
// position to the end.
QList<LineRow> readLines(QSqlQuery &q)
{
    QList<LineRow> rows;
    RowReader row(q);
    while (row.next())
        rows << lineFrom(row);
    return rows;
}

// The policies are built on first use and live until the program ends, so callers may keep the
// reference. A value outside the enum falls through to the workshop.
const ModePolicy &policy(Mode mode)
{
    static const ModePolicy r = restaurant();
    static const ModePolicy w = workshop();
    static const ModePolicy s = salon();
    switch (mode) {
    case Mode::Restaurant:
        return r;
    case Mode::Salon:
        return s;
    case Mode::Workshop:
        break;
    }
    return w;
}

const QList<Mode> &modes()
{
    static const QList<Mode> all{Mode::Restaurant, Mode::Workshop, Mode::Salon};
    return all;
}

// Accepts the class name or the menu text. "&&" is how Qt writes a visible "&" in captions, so
// both sides are reduced to one "&": "Barbershop & Salon" and "Barbershop && Salon" both give the
// salon. Unknown text gives the workshop.
Mode modeOfText(const QString &textOrClass)
{
    QString plain = textOrClass;
    plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
    for (Mode m : modes()) {
        const ModePolicy &p = policy(m);
        QString menu = p.menuText;
        menu.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (textOrClass == p.className || textOrClass == p.menuText || plain == menu)
            return m;
    }
    return Mode::Workshop;
}

// An entry stands for one piece, so the unit prices add up without a quantity: 15000 and 10000
// make 25000.
Money workTotal(const QList<WorkLine> &work)
{
    Money total;
    for (const WorkLine &l : work)
        total += l.hsatuan;
    return total;
}

// Entries without an item do not count. saveOrder skips the same entries when writing, so
// qty_order grows by exactly the number of lines inserted.
int lineCount(const QList<WorkLine> &work)
{
    int n = 0;
    for (const WorkLine &l : work)
        n += l.idbarang > 0 ? 1 : 0;
    return n;
}

// Stores a new order, or adds lines to an open one when e.adding is set. Missing input is refused
// before runSave starts, with the field to focus; whether the target order still takes lines can
// only be told from the database and is checked inside.
SaveResult saveOrder(TDMInventory &dm, const Session &s, const OrderEntry &e)
{
    const ModePolicy &p = policy(e.mode);
    if (p.nameRequired && e.name.trimmed().isEmpty())
        return SaveResult::refusal(NameMissing, QStringLiteral("SadrimoEdit2"));
    const int count = lineCount(e.lines);
    if (count == 0)
        return SaveResult::refusal(NothingOrdered, QStringLiteral("GridResto"));
    if (e.adding && e.targetOrderId <= 0)
        return SaveResult::refusal(NoOrderToAdd, QStringLiteral("SadrimoEdit2"));

    const Money total = workTotal(e.lines);
    const QTime clock = timeOf(e.moment.clock);
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        qint64 orderId = e.targetOrderId;
        if (e.adding) {
            // Only an open order of this board takes more lines.
            const QVariant open = dm.scalar(
                QStringLiteral("SELECT idpenjualan FROM %1 WHERE idpenjualan = ? AND cabe_salon = ? AND sudah_bayar = ?")
                    .arg(orders()),
                {e.targetOrderId, modeValue(e.mode), false});
            // No row means the order was paid or deleted in the meantime, or belongs to another
            // board. The refusal comes before anything is written.
            if (!open.isValid() || open.isNull())
                return SaveResult::refusal(OrderGone, QStringLiteral("SadrimoEdit2"));
            // Adds to the stored figures instead of writing totals computed earlier, so additions
            // from two workstations both count. An order of 50000 with 2 lines that gets 3 more
            // for 30000 ends at 80000 and 5.
            dm.exec(QStringLiteral("UPDATE %1 SET totaljual = totaljual + ?, qty_order = qty_order + ? WHERE idpenjualan = ?")
                        .arg(orders()),
                    {total.toVariant(), count, e.targetOrderId});
            // Apart: engines differ in whether a later assignment sees the raised total.
            dm.exec(QStringLiteral("UPDATE %1 SET totaljual2 = totaljual WHERE idpenjualan = ?").arg(orders()), {e.targetOrderId});
            dm.touch(orders());
        } else {
            // insert() yields the new order's id, which the lines below take as idJual. A down
            // payment is kept for the restaurant only; the other boards store zero. All later
            // reads select the board by cabe_salon, so it must be set here and on the lines.
            orderId = RowWriter(dm, orders())
                          .set("nojual", e.name)
                          .set("jenisjual", "Tunai")
                          .set("tglpesan", e.moment.date)
                          .set("jampesan", clock)
                          .set("totaljual", total)
                          .set("totaljual2", total)
                          .set("totallaba", total)
                          .set("discrp", Money())
                          .set("uangmuka", e.mode == Mode::Restaurant ? e.downPayment : Money())
                          .set("qty_order", count)
                          .set("idpembeli", e.customerId)
                          .set("idgudang", 1)
                          .set("idoperator", s.operatorId)
                          .set("idsalesman", 1)
                          .set("jmlorang", e.persons)
                          .set("cabe_salon", modeValue(e.mode))
                          .set("posted", true)
                          .set("lunas", true)
                          .set("status", false)
                          .insert();
        }
        for (const WorkLine &l : e.lines) {
            if (l.idbarang <= 0)
                continue;
            // Each entry becomes its own row of quantity 1, so two portions of a dish are two rows
            // that can move through the stages separately. An empty note is stored as "-".
            RowWriter(dm, lines())
                .set("keterangan", l.keterangan.isEmpty() ? QStringLiteral("-") : l.keterangan)
                .set("tglpesan", e.moment.date)
                .set("jampesan", clock)
                .set("mejapesan", e.place)
                .set("pemesan", e.name)
                .set("lokasi_bungkus", l.lokasi)
                .set("hsatuan", l.hsatuan)
                .set("hjual1", l.hsatuan)
                .set("hjual2", l.hsatuan)
                .set("discrp", Money())
                .set("laba", Money())
                .set("jml", 1.0)
                .set("jumlahtotal", 1.0)
                .set("idJual", orderId)
                .set("idbarang", l.idbarang)
                .set("idgudang", 1)
                .set("cabe_salon", modeValue(e.mode))
                .set("status", false)
                .insert();
        }
        // The count is that of the lines written now, so for an addition it is not the order's
        // whole number of lines.
        auditlog::record(dm, s, e.adding ? QStringLiteral("Tambah Pesanan") : QStringLiteral("Pesanan Baru"),
                         QStringLiteral("%1 %2: %3 item").arg(p.menuText, e.name).arg(count));
        return SaveResult::saved(orderId);
    });
}

namespace {

// Lists a board's unpaid orders whose proses is below 2. The inner join leaves out an order whose
// customer row is missing. orderBy goes into the SQL as text, so callers must pass only fixed
// fragments.
QList<OrderRow> ordersSorted(TDMInventory &dm, Mode mode, const QString &orderBy)
{
    QSqlQuery q = dm.exec(
        QStringLiteral("SELECT o.idpenjualan, o.nojual, p.nama, o.idpembeli, o.tglpesan, o.jampesan, o.tglselesai, "
                       "o.jamselesai, o.totaljual2, o.uangmuka, o.qty_order, o.qty_saji, o.qty_saji2, o.jmlorang "
                       "FROM %1 o INNER JOIN %2 p ON p.idpembeli = o.idpembeli "
                       "WHERE o.sudah_bayar = ? AND o.proses < 2 AND o.cabe_salon = ? ORDER BY %3")
            .arg(orders(), names().Tbl_G4_pembeli_1, orderBy),
        {false, modeValue(mode)});
    QList<OrderRow> rows;
    RowReader row(q);
    while (row.next()) {
        OrderRow r;
        r.id = row.integer("idpenjualan");
        r.name = row.text("nojual");
        r.customerName = row.text("nama");
        r.customerId = row.integer("idpembeli");
        r.tglpesan = dateOf(row.value("tglpesan"));
        r.jampesan = clockOf(row.value("jampesan"));
        r.tglselesai = dateOf(row.value("tglselesai"));
        r.jamselesai = clockOf(row.value("jamselesai"));
        r.total = row.money("totaljual2");
        r.downPayment = row.money("uangmuka");
        r.qtyOrder = row.integer("qty_order");
        r.qtySaji = row.integer("qty_saji");
        r.qtySaji2 = row.integer("qty_saji2");
        r.persons = row.integer("jmlorang");
        rows << r;
    }
    return rows;
}

// The fields behind the monitoring list's columns, fixed per board; the clause is built
// only from these, never from anything typed.
QStringList monitoredFields(Mode mode)
{
    // The position in the list is the column number that OrderSort carries, so these lists must
    // keep the order of the grid's columns.
    if (mode == Mode::Restaurant)
        return {QStringLiteral("o.idpenjualan"), QStringLiteral("o.nojual"), QStringLiteral("o.tglpesan"),
                QStringLiteral("o.jampesan"), QStringLiteral("o.totaljual2"), QStringLiteral("o.jmlorang"),
                QStringLiteral("o.qty_order"), QStringLiteral("o.qty_saji")};
    // Column 5 sorts by what is still waiting, computed in SQL: 5 ordered, 2 in qty_saji and 1 in
    // qty_saji2 leave 2.
    return {QStringLiteral("o.idpenjualan"), QStringLiteral("o.nojual"), QStringLiteral("o.tglpesan"),
            QStringLiteral("o.jampesan"), QStringLiteral("o.totaljual2"),
            QStringLiteral("(o.qty_order - (o.qty_saji + o.qty_saji2))"), QStringLiteral("o.qty_saji"),
            QStringLiteral("o.qty_saji2")};
}

} // namespace

QList<OrderRow> openOrders(TDMInventory &dm, Mode mode, bool byNameDescending)
{
    // The id as second key gives orders of the same name a fixed order, so the list does not jump
    // between refreshes.
    return ordersSorted(dm, mode, byNameDescending ? QStringLiteral("o.nojual DESC, o.idpenjualan") : QStringLiteral("o.idpenjualan"));
}

// Adds up the quantities per item name, place or lokasi. QMap keeps its keys sorted, so the result
// is in text order whatever the order of the lines; lines with an empty text form a group of their
// own.
QList<QtySum> sumLines(const QList<LineRow> &lines, SumBy by)
{
    QMap<QString, double> sums;
    for (const LineRow &l : lines)
        sums[by == SumBy::Item ? l.namabarang : by == SumBy::Place ? l.mejapesan : l.lokasi] += l.jml;
    QList<QtySum> out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        out << QtySum{it.key(), it.value()};
    return out;
}

// Groups the lines by pemesan, with the groups in text order of that name.
QList<LineGroup> linesByOrderer(const QList<LineRow> &lines)
{
    QMap<QString, QList<LineRow>> groups;
    for (const LineRow &l : lines)
        groups[l.pemesan] << l;
    QList<LineGroup> out;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        // A stable sort keeps lines of the same code in the order they were passed in.
        std::stable_sort(it->begin(), it->end(), [](const LineRow &a, const LineRow &b) { return a.kode < b.kode; });
        out << LineGroup{it.key(), *it};
    }
    return out;
}

// A newly chosen column starts descending and choosing it again flips the direction: column 3
// gives descending, then ascending, then descending.
OrderSort nextSort(const OrderSort &current, int column)
{
    if (current.column == column)
        return {column, !current.descending};
    return {column, true};
}

QList<OrderRow> monitoredOrders(TDMInventory &dm, Mode mode, const OrderSort &sort)
{
    const QStringList fields = monitoredFields(mode);
    // A column outside the board's list, such as a negative one for no sorting, falls back to the
    // order of ids.
    if (sort.column < 0 || sort.column >= fields.size())
        return openOrders(dm, mode);
    return ordersSorted(dm, mode,
                        QStringLiteral("%1 %2, o.idpenjualan").arg(fields[sort.column], sort.descending ? QStringLiteral("DESC") : QStringLiteral("ASC")));
}

// Matches the line's own proses, not the order's, so one order can have lines under several stages
// at once.
QList<LineRow> orderLines(TDMInventory &dm, int orderId, int stage)
{
    return linesOf(dm, QStringLiteral("d.idJual = ? AND d.proses = ? ORDER BY b.namabarang, d.idjualp"), {orderId, stage});
}

QList<LineRow> unpaidLines(TDMInventory &dm, int orderId)
{
    return linesOf(dm, QStringLiteral("d.idJual = ? AND d.sudah_bayar = ? ORDER BY b.namabarang, d.idjualp"), {orderId, false});
}

QList<LineRow> openLines(TDMInventory &dm, Mode mode, int stage)
{
    // The condition on the order's sudah_bayar also drops lines whose order row is missing, since
    // a null never compares equal.
    QString where = QStringLiteral("d.cabe_salon = ? AND o.sudah_bayar = ?");
    QVariantList params{int(mode), false};
    // A negative stage means lines of all stages. The value is appended last to match the place of
    // its question mark.
    if (stage >= 0) {
        where += QStringLiteral(" AND d.proses = ?");
        params << stage;
    }
    return linesOf(dm, where + QStringLiteral(" ORDER BY b.kode, d.idjualp"), params);
}

// The text has the first format timeOf tries, so saveOrder and moveLine can turn it back into a
// time.
Moment now() { return {seams::clock().today(), seams::clock().time().toString(QStringLiteral("HH:mm:ss"))}; }

// Moves one line a stage forward or back and adjusts the order's counters in the same save. The
// result carries the order's id, or 0 when there was nothing to move.
SaveResult moveLine(TDMInventory &dm, const Session &s, int lineId, LineCommand command, const Moment &now)
{
    struct Step {
        int from;
        int to;
        const char *counters;
    };
    // The command's number is the index, so the rows must keep the order of LineCommand. Each row
    // names the stage required, the stage reached and the counter change. With qty_saji 2 and
    // qty_saji2 1, a step from 1 to 2 gives 1 and 2: the line changes counter and their sum stays
    // 3.
    static const Step steps[] = {
        {0, 1, "qty_saji = qty_saji + 1"},
        {1, 0, "qty_saji = qty_saji - 1"},
        {1, 2, "qty_saji = qty_saji - 1, qty_saji2 = qty_saji2 + 1"},
        {2, 1, "qty_saji = qty_saji + 1, qty_saji2 = qty_saji2 - 1"},
    };
    const Step &step = steps[int(command)];
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idJual, proses FROM %1 WHERE idjualp = ?").arg(lines()), {lineId});
        RowReader line(q);
        // The line is gone or no longer in the expected stage, for example after a double click or
        // a move from another workstation. Ending here without an error keeps the counters from
        // being changed twice for one move.
        if (!line.next() || line.integer("proses") != step.from)
            return SaveResult::saved(0);
        const int orderId = line.integer("idJual");
        // Starting also stamps the date and time into tglselesai and jamselesai, on the line and
        // on its order, and sets the order's proses to 1. The other commands change only the
        // line's proses and the counters.
        if (command == LineCommand::Start) {
            const QTime clock = timeOf(now.clock);
            RowWriter(dm, lines()).set("tglselesai", now.date).set("jamselesai", clock).set("proses", step.to).update("idjualp", lineId);
            RowWriter(dm, orders()).set("tglselesai", now.date).set("jamselesai", clock).set("proses", 1).update("idpenjualan", orderId);
        } else {
            RowWriter(dm, lines()).set("proses", step.to).update("idjualp", lineId);
        }
        // Relative, so that commands of two workstations on one order add up.
        dm.exec(QStringLiteral("UPDATE %1 SET %2 WHERE idpenjualan = ?").arg(orders(), QString::fromLatin1(step.counters)), {orderId});
        dm.touch(orders());
        auditlog::record(dm, s, QStringLiteral("Tahap Pesanan"),
                         QStringLiteral("Baris %1 pesanan %2: tahap %3 ke %4").arg(lineId).arg(orderId).arg(step.from).arg(step.to));
        return SaveResult::saved(orderId);
    });
}

QString deleteQuestion(const Money &downPayment)
{
    // The extra sentence with the amount appears only when money has been paid in advance.
    if (downPayment.isZero())
        return DeleteQuestion;
    return DeleteQuestion + QStringLiteral("\r\nPesanan ini sudah membayar uang muka Rp. %1").arg(downPayment.toDisplay());
}

Money downPaymentOf(TDMInventory &dm, int orderId)
{
    return Money::fromVariant(dm.scalar(QStringLiteral("SELECT uangmuka FROM %1 WHERE idpenjualan = ?").arg(orders()), {orderId}));
}

SaveResult deleteOrder(TDMInventory &dm, const Session &s, int orderId)
{
    // Without a chosen order there is nothing to delete; this counts as success with id 0.
    if (orderId <= 0)
        return SaveResult::saved(0);
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        // Read inside the save, so the check below rests on the stored amount and not on what the
        // window showed when the question was asked.
        const Money downPayment = downPaymentOf(dm, orderId);
        // An order with a down payment needs DeleteRight in addition; one without is deleted
        // without that check.
        if (!downPayment.isZero() && !rights::hasRight(dm.db(), s.userName, DeleteRight))
            return SaveResult::refusal(DeleteDenied);
        // The rows that refer to the order go first and the order last, so none of them points to
        // an order already removed.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idjual = ?").arg(names().Tbl_g8_jual_resgo), {orderId});
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idJual = ?").arg(lines()), {orderId});
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idpenjualan = ?").arg(orders()), {orderId});
        dm.touch(names().Tbl_g8_jual_resgo);
        dm.touch(lines());
        dm.touch(orders());
        auditlog::record(dm, s, QStringLiteral("Hapus Pesanan"),
                         QStringLiteral("Pesanan %1, uang muka %2").arg(orderId).arg(downPayment.toDisplay()));
        return SaveResult::saved(orderId);
    });
}

Counters counters(TDMInventory &dm, Mode mode, const QDate &today)
{
    Counters c;
    // The shared start of the line sums: open lines of this board, counted by the order's paid
    // mark. Each use appends one more condition, and its value must follow the two in `open`.
    const QString openLine = QStringLiteral("SELECT SUM(d.jml) FROM %1 d INNER JOIN %2 o ON o.idpenjualan = d.idJual "
                                            "WHERE d.cabe_salon = ? AND o.sudah_bayar = ? ")
                                 .arg(lines(), orders());
    const QVariantList open{modeValue(mode), false};
    // QVariantList(open) makes a copy for the added value, so `open` keeps its two values for the
    // queries that follow.
    auto stageSum = [&](int stage) {
        return wholeNumber(dm, openLine + QStringLiteral("AND d.proses = ?"), QVariantList(open) << stage);
    };
    c.stage0 = stageSum(0);
    c.stage1 = stageSum(1);
    c.stage2 = stageSum(2);
    c.takeAway = wholeNumber(dm, openLine + QStringLiteral("AND d.lokasi_bungkus = ?"), QVariantList(open) << QStringLiteral("Bungkus"));
    // A null place needs its own test because NULL <> 'Bungkus' is not true in SQL; without it
    // such lines would be in neither sum. As written, an open line counts in exactly one of
    // takeAway and eatIn.
    c.eatIn = wholeNumber(dm, openLine + QStringLiteral("AND (d.lokasi_bungkus IS NULL OR d.lokasi_bungkus <> ?)"),
                          QVariantList(open) << QStringLiteral("Bungkus"));
    c.persons = wholeNumber(dm, QStringLiteral("SELECT SUM(jmlorang) FROM %1 WHERE cabe_salon = ? AND sudah_bayar = ?").arg(orders()),
                            open);
    // Goes by the order date and includes paid and unpaid orders, while the unpaid sum below
    // covers open orders of any day.
    c.today = Money::fromVariant(
        dm.scalar(QStringLiteral("SELECT SUM(totaljual2) FROM %1 WHERE cabe_salon = ? AND tglpesan = ?").arg(orders()),
                  {modeValue(mode), today}));
    c.unpaid = Money::fromVariant(
        dm.scalar(QStringLiteral("SELECT SUM(totaljual2) FROM %1 WHERE cabe_salon = ? AND sudah_bayar = ?").arg(orders()), open));
    return c;
}

// Gives six texts for either board, so a window can fill the same six places; the last one is
// empty outside the restaurant.
QStringList counterTexts(Mode mode, const Counters &c)
{
    // arg() returns a new text and leaves n unchanged, so the one pattern serves every number.
    const QString n = QStringLiteral("%1");
    if (mode == Mode::Restaurant)
        return {QStringLiteral("PROSES DAPUR :: ") + n.arg(c.stage0) + QLatin1Char(' '),
                QStringLiteral("SUDAH DISAJIKAN:: ") + n.arg(c.stage1) + QLatin1Char(' '),
                QStringLiteral("TOTAL ORDER :: ") + n.arg(c.stage0 + c.stage1) + QLatin1Char(' '),
                QStringLiteral("PENGUNJUNG :: ") + n.arg(c.persons) + QLatin1Char(' '),
                QStringLiteral("MAKAN DILOKASI :: ") + n.arg(c.eatIn),
                QStringLiteral("BUNGKUS :: ") + n.arg(c.takeAway) + QLatin1Char(' ')};
    // The total leaves out the waiting lines, which have their own text: 4 waiting, 2 in stage 1
    // and 3 in stage 2 show a total of 5 and a queue of 4.
    return {QStringLiteral("PROSES SERVIS :: ") + n.arg(c.stage1) + QLatin1Char(' '),
            QStringLiteral("SELESAI:: ") + n.arg(c.stage2) + QLatin1Char(' '),
            QStringLiteral("TOTAL Hari Ini :: ") + n.arg(c.stage1 + c.stage2) + QLatin1Char(' '),
            QStringLiteral("TOTAL :: ") + n.arg(c.persons) + QLatin1Char(' '),
            QStringLiteral("ANTRIAN ITEM :: ") + n.arg(c.stage0),
            QString()};
}

RowColours rowColours(Mode mode, const OrderRow &o)
{
    const RowColours plain{true, Qt::black, Qt::white};
    const RowColours done{true, Qt::red, QColor(0xE7, 0xF8, 0xF5)};
    const RowColours started{true, Qt::black, QColor(0xF9, 0xFC, 0x69)};
    // For 3 ordered, none served gives plain, 1 served gives red text on the pale ground, and all
    // 3 served gives black on yellow. More served than ordered falls through to the default
    // colours.
    if (mode == Mode::Restaurant) {
        if (o.qtySaji == 0)
            return plain;
        if (o.qtyOrder - o.qtySaji >= 1)
            return done;
        if (o.qtyOrder == o.qtySaji)
            return started;
        return {};
    }
    // The tests build on each other: once this one fails, at least one counter is not 0. With an
    // empty queue, only qty_saji2 filled gives `done` and only qty_saji filled gives `started`; a
    // waiting rest or a mix of both gives the default colours.
    if (o.qtySaji == 0 && o.qtySaji2 == 0)
        return plain;
    if (o.queue() == 0 && o.qtySaji == 0)
        return done;
    if (o.queue() == 0 && o.qtySaji2 == 0)
        return started;
    return {};
}

// One table serves all boards: its column meja holds tables for the restaurant and staff names for
// the other two. They come in the order of their ids.
QStringList staffNames(TDMInventory &dm, Mode mode)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT meja FROM %1 WHERE cabe_salon = ? ORDER BY idmeja").arg(names().Tbl_G8_mejamakan),
                          {modeValue(mode)});
    QStringList list;
    RowReader row(q);
    while (row.next())
        list << row.text(QStringLiteral("meja"));
    return list;
}

// Joins with a bare comma: "A" and "B" give "A,B". A blank text is replaced, so no leading comma
// appears; a name picked twice is added twice.
QString addName(const QString &current, const QString &picked)
{
    if (current.trimmed().isEmpty())
        return picked;
    return current + QLatin1Char(',') + picked;
}

SaveResult assignStaff(TDMInventory &dm, const Session &s, int orderId, int lineId, bool wholeOrder, const QString &staff)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        // The staff text goes into keterangan, the field saveOrder fills with the entry's note,
        // and replaces what is there. To keep earlier names, the caller has to pass the joined
        // text, as addName builds it.
        if (wholeOrder)
            RowWriter(dm, lines()).set("keterangan", staff).update("idJual", orderId);
        else
            RowWriter(dm, lines()).set("keterangan", staff).update("idjualp", lineId);
        auditlog::record(dm, s, QStringLiteral("Teknisi Pesanan"),
                         QStringLiteral("Pesanan %1 baris %2: %3").arg(orderId).arg(wholeOrder ? 0 : lineId).arg(staff));
        return SaveResult::saved(orderId);
    });
}

} // namespace serviceboard
