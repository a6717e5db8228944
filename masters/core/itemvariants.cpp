/*
 * Holds the price rows of one item as an editable list, keeps their profit figures in step, and
 * writes them back together with the item's own row. load() fills the list and remembers which
 * stored rows it read; write() deletes just that set before inserting the lines, or appends when
 * nothing was loaded. The grid model edits the same list in place and owns no data, so changes
 * made directly on the list need reload() before a view shows them. save() runs check() and then
 * write() inside one guarded save.
 */
#include "masters/core/itemvariants.h"

#include "masters/core/itempricing.h"

#include "schema/ddl.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"

#include <limits>

namespace {

const QString Pesan = QStringLiteral("Pesan");

// Used by check() and by the unique-key handler in save(), so a taken code or name reads the same
// whether it is found beforehand or reported by the database.
VariantFault takenFault(ItemTaken taken)
{
    const SaveResult r = itemTakenRefusal(taken);
    return VariantFault{r.message, Pesan, r.field, r.reason};
}

} // namespace

SaveResult VariantFault::refusal() const
{
    // The caption is no argument of SaveResult::refusal() here, so it is added afterwards; without
    // it the fault's own window title would be lost.
    SaveResult r = SaveResult::refusal(message, field, reason);
    r.caption = caption;
    return r;
}

// --- Working list -------------------------------------------------------------------------------

void VariantList::add(const VariantHeader &header, const QString &satuan, double markup, int minQty, int maxQty)
{
    VariantLine line;
    line.idbarang = header.itemId;
    line.kode = header.kode;
    line.namabarang = header.namabarang;
    line.satuan = satuan;
    line.hbeli = header.purchase;
    // The first selling price is worked out from the purchase price with a fixed 11 percent,
    // independent of the markup passed in. That markup is kept as given until recompute() replaces
    // it with the one that follows from the prices.
    line.hargajual1 = itempricing::priceFromPercent(header.purchase, 11);
    line.markup = markup;
    line.isijml = 1;
    line.jumlah1 = minQty;
    line.jumlah2 = maxQty;
    lines << line;
}

void VariantList::remove(int row)
{
    // A row outside the list, such as -1, is ignored.
    if (row >= 0 && row < lines.size())
        lines.removeAt(row);
}

// With allRows the list takes all price rows of the item, otherwise its variant rows. Lines held
// before are dropped, including unsaved ones.
void VariantList::load(const ItemRecord &record, int itemId, Money purchase, bool allRows)
{
    m_rowRecalc = QStringLiteral("HargaVarian");
    lines.clear();
    const QList<PriceRow> rows = allRows ? record.priceRows(itemId) : record.variantRows(itemId);
    for (const PriceRow &r : rows) {
        VariantLine line;
        line.kode = r.kode;
        line.namabarang = r.namabarang;
        line.satuan = r.satuan;
        line.isijml = r.isi_satuan;
        line.markup = r.markup;
        line.hargajual1 = r.hargajual1;
        // Only a starting value: convert() below replaces it with the purchase price times the
        // content, except when itemId is 0.
        line.hbeli = r.hpokok;
        line.jumlah1 = r.jumlah1;
        line.jumlah2 = r.jumlah2;
        line.idbarang = itemId;
        // Keeps the full stored row, because write() deletes and inserts again; columns the list
        // does not handle would otherwise be lost on the way.
        line.stored = r;
        lines << line;
    }
    // Must match the query used above, since write() decides by it which stored rows to delete.
    m_scope = allRows ? Scope::All : Scope::Variants;
    // setPrice() recomputes a line only while this holds "Laba", so price edits refresh the profit
    // figures from here on.
    m_rowRecalc = QStringLiteral("Laba");
    convert(purchase, true);
}

// The profit comes first because the margin is worked out from it. The markup is overwritten too,
// so a typed or stored one lasts only until the next recompute.
void VariantList::recompute(VariantLine &line)
{
    line.laba = itempricing::profit(line.hargajual1, line.hbeli).rounded();
    line.markup = itempricing::percentFromPrice(line.hargajual1, line.hbeli);
    line.margin = itempricing::margin(line.laba, line.hargajual1);
}

// Works out each line's cost from one purchase price. With multiply the price is for a single
// unit: 2.500 and a content of 12 give 30.000. Without it the price is for the whole content:
// 30.000 and 12 give 2.500.
void VariantList::convert(Money purchase, bool multiply)
{
    for (VariantLine &line : lines) {
        // A line without an item id is passed over here, in the code check and in write().
        if (line.idbarang == 0)
            continue;
        if (multiply)
            line.hbeli = (purchase * line.isijml).rounded();
        else if (line.isijml != 0.0)
            line.hbeli = (purchase / line.isijml).rounded();
        recompute(line);
    }
}

void VariantList::setPrice(int row, Money price)
{
    if (row < 0 || row >= lines.size())
        return;
    lines[row].hargajual1 = price;
    if (m_rowRecalc == QLatin1String("Laba"))
        recompute(lines[row]);
}

// --- Save ---------------------------------------------------------------------------------------

std::optional<VariantFault> VariantList::check(const VariantHeader &h, const ItemRecord &record) const
{
    // The first fault found is returned, so the order is the order in which the user meets them:
    // header fields, an empty list, then the lookups in the database. The last string of each
    // fault names the field it concerns.
    const QString title = seams::applicationTitle();
    if (h.kode.trimmed().isEmpty())
        return VariantFault{QStringLiteral("Kode Barang belum diisi"), title, QStringLiteral("edtKode")};
    if (h.namabarang.trimmed().isEmpty())
        return VariantFault{QStringLiteral("Nama Barang belum diisi"), title, QStringLiteral("edtNama")};
    // Zero is refused as well as a negative amount. A service item may go without a purchase price
    // and an average cost.
    if (!h.service && h.purchase <= Money())
        return VariantFault{QStringLiteral("Harga beli tidak boleh\rlebih kecil atau sama dengan nol"), Pesan,
                            QStringLiteral("cHargaBeli")};
    if (!h.service && h.averageCost <= Money())
        return VariantFault{QStringLiteral("Harga pokok tidak boleh\rlebih kecil atau sama dengan nol"), Pesan,
                            QStringLiteral("cHargaPokok")};
    if (lines.isEmpty())
        return VariantFault{QStringLiteral("Harga Penjualan \rMasih Kosong"), Pesan, QStringLiteral("btnTambah")};
    // The header's code and name become the item's: they stay unique among items.
    if (const std::optional<ItemTaken> taken = record.taken(h.kode, h.namabarang, h.itemId))
        return takenFault(*taken);
    // A code under which the cashier would find another item's rows is refused.
    for (const VariantLine &line : lines) {
        if (line.idbarang != 0 && record.priceCodeTakenByOther(line.kode, h.itemId))
            return VariantFault{QStringLiteral("Kode Barcode %1 sudah dipakai barang lain").arg(line.kode), Pesan,
                                QStringLiteral("grd1")};
    }
    return std::nullopt;
}

SaveResult VariantList::save(const Session &session, const VariantHeader &h, const ItemRecord &record) const
{
    // The check runs inside the save, next to the write it guards. The second lambda covers a code
    // or name that another save took after the check had passed: the database's unique key then
    // reports it, and the user gets the same words.
    return runSave(
        core::DbContext(record.dm()).withSession(session), rights::command::ItemSave,
        [&] {
            if (const std::optional<VariantFault> fault = check(h, record))
                return fault->refusal();
            write(h, record);
            return SaveResult::saved(h.itemId);
        },
        [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            if (const std::optional<ItemTaken> taken = ItemRecord::takenBy(key))
                return takenFault(*taken).refusal();
            // Returned when the violated key is not one that takenBy() recognises.
            return std::nullopt;
        });
}

void VariantList::write(const VariantHeader &h, const ItemRecord &record) const
{
    TDMInventory &dm = record.dm();
    const schema::TableNames &names = schema::tableNames();
    // Read before anything is changed: the last update below needs the old code to find the tier
    // rows, and the item row has lost it by then. A missing item throws here, ahead of the first
    // delete.
    const std::optional<Item> before = record.item(h.itemId);
    if (!before)
        throw schema::DbError(QStringLiteral("Barang tidak ditemukan"));
    // Stays 1 when stored rows are replaced. When nothing was loaded the highest stored number is
    // added: 3 makes the first new row 4, and an item without rows gives NULL, read as 0, so
    // numbering starts at 1.
    int firstNumber = 1;
    switch (m_scope) {
    case Scope::All:
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idbarang = ?").arg(names.Tbl_G5_hjual), {h.itemId});
        break;
    case Scope::Variants:
        // Rows with a content of 1 or less stay in the table, since this scope did not load the
        // full set.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idbarang = ? AND isi_satuan > 1").arg(names.Tbl_G5_hjual),
                {h.itemId});
        break;
    case Scope::NotLoaded:
        // Nothing was loaded, so nothing is replaced: the new rows follow the stored ones.
        firstNumber += dm.scalar(QStringLiteral("SELECT max(nourut) FROM %1 WHERE idbarang = ?")
                                     .arg(names.Tbl_G5_hjual),
                                 {h.itemId})
                           .toInt();
        break;
    }
    int position = 0;
    for (const VariantLine &line : lines) {
        // The position also advances for a line that is then skipped, so numbers follow the place
        // in the list: if the second of three lines is skipped, the others get 1 and 3.
        const int number = firstNumber + position++;
        if (line.idbarang == 0)
            continue;
        PriceRow p = line.stored;
        p.idbarang = line.idbarang;
        p.kode = line.kode;
        p.namabarang = line.namabarang;
        p.satuan = line.satuan;
        p.jenis = QStringLiteral("Barang");
        // The three cost columns get the same line cost, and the three selling columns below get
        // the same price.
        p.hbeli = p.hbelippn = p.hpokok = line.hbeli;
        p.hjual = p.hjual2 = p.hargajual1 = line.hargajual1;
        p.markup = line.markup;
        p.isi_satuan = line.isijml;
        // Taken from the header, so a row gets the item's present online id even if its stored
        // copy held another.
        p.id_online = h.onlineId;
        p.jumlah1 = line.jumlah1;
        p.jumlah2 = line.jumlah2;
        p.nourut = number;
        record.insertPriceRow(p);
    }
    // The item row spreads its costs differently from the tier rows: hbeli takes the average cost,
    // while hpokok and hbelippn take the purchase price. The rename that follows touches only tier
    // rows with a content of 1 and the old code, including those inserted just above; other tiers
    // keep their own code and name.
    RowWriter(dm, names.Tbl_G5_barang)
        .set("kode", h.kode)
        .set("namabarang", h.namabarang)
        .set("hbeli", h.averageCost)
        .set("hjual", h.price)
        .set("hjual2", h.price)
        .set("hpokok", h.purchase)
        .set("hbelippn", h.purchase)
        .set("variasi", true)
        .update("idbarang", h.itemId);
    // The tier rows are found under the item's code: they follow a new code and name.
    if (before->kode != h.kode || before->namabarang != h.namabarang)
        RowWriter(dm, names.Tbl_G5_hjual)
            .set("kode", h.kode)
            .set("namabarang", h.namabarang)
            .update(QStringList{"idbarang", "isi_satuan", "kode"}, QVariantList{h.itemId, 1, before->kode});
}

// --- Grid model ---------------------------------------------------------------------------------

VariantListModel::VariantListModel(VariantList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list) {}

// A flat table: a valid parent is a cell, and cells have no children.
int VariantListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_list.lines.size()); }

int VariantListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

namespace {

// Uses a decimal comma and no thousands separator: 12.5 becomes "12,50".
QString twoDecimals(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

QVariant VariantListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.lines.size())
        return {};
    const VariantLine &l = m_list.lines.at(index.row());
    // Relies on the column order: the columns from IsiQty onwards hold figures and are set to the
    // right.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= IsiQty ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    const bool edit = role == Qt::EditRole;
    if (role != Qt::DisplayRole && !edit)
        return {};
    switch (index.column()) {
    // Taken from the position, so the numbers close up after a row is removed.
    case No: return index.row() + 1;
    case Kode: return l.kode;
    case Nama: return l.namabarang;
    case Satuan: return l.satuan;
    case IsiQty: return l.isijml;
    // An amount is edited as the amount it is: a double would not hold the largest whole.
    case HargaBeli: return edit ? QVariant::fromValue(l.hbeli) : QVariant(l.hbeli.toDisplay());
    case HargaJual: return edit ? QVariant::fromValue(l.hargajual1) : QVariant(l.hargajual1.toDisplay());
    case QtyMin: return l.jumlah1;
    case QtyMax: return l.jumlah2;
    case Markup: return edit ? QVariant(l.markup) : QVariant(twoDecimals(l.markup));
    case Margin: return edit ? QVariant(l.margin) : QVariant(twoDecimals(l.margin));
    case Laba: return edit ? QVariant(l.laba.toDouble()) : QVariant(l.laba.toDisplay());
    default: return {};
    }
}

// Works in two steps: a figure column first has its value read and checked into `written`, then
// the switch stores it. Nothing in the line changes until the checks have passed.
bool VariantListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_list.lines.size())
        return false;
    VariantLine &l = m_list.lines[index.row()];
    const bool figure = index.column() == IsiQty || index.column() == HargaBeli || index.column() == HargaJual
                        || index.column() == QtyMin || index.column() == QtyMax;
    Money written;
    if (figure) {
        // A figure is read as every box reads one; what is none keeps the cell's figure, and a
        // price or a count is never below zero.
        std::optional<Money> read;
        QString refusal;
        if (value.typeId() == qMetaTypeId<Money>()) {
            read = value.value<Money>();
        } else if (value.typeId() == QMetaType::QString) {
            const writtenfigure::Reading r = writtenfigure::read(value.toString());
            read = r.value;
            refusal = r.refusal;
        } else {
            // Reached by plain numbers, for example from a spin box. The conversion gives nothing
            // when the value does not fit Money, hence the range refusal.
            read = Money::tryFromDouble(value.toDouble());
            refusal = moneyRangeRefusal();
        }
        // Zero is allowed; only amounts below it are refused.
        if (read && *read < Money()) {
            read.reset();
            refusal = writtenfigure::negativeRefusal();
        }
        // A count is a whole number the column holds: one past it would wrap into another,
        // and the refusal names the largest the column takes.
        const bool count = index.column() == QtyMin || index.column() == QtyMax;
        if (read && count && read->rounded() > largestCount()) {
            read.reset();
            refusal = countRangeRefusal();
        }
        if (!read) {
            // The signal carries the reason, because returning false alone would not tell the user
            // why the old figure is back.
            Q_EMIT entryRefused(refusal);
            return false;
        }
        written = *read;
    }
    switch (index.column()) {
    // Texts are cut to 25, 35 and 15 characters without a refusal: a barcode of 30 characters
    // keeps its first 25.
    case Kode: l.kode = value.toString().left(25); break;
    case Nama: l.namabarang = value.toString().left(35); break;
    case Satuan: l.satuan = value.toString().left(15); break;
    case IsiQty: l.isijml = written.toDouble(); break;
    case HargaBeli: l.hbeli = written; break;
    // Goes through setPrice() so that profit, markup and margin can follow the new price; the
    // other figures are simply stored.
    case HargaJual: m_list.setPrice(index.row(), written); break;
    case QtyMin: l.jumlah1 = itempricing::wholeNumber(written); break;
    case QtyMax: l.jumlah2 = itempricing::wholeNumber(written); break;
    // The row number and the derived columns cannot be written, and no change is signalled for
    // them.
    default: return false;
    }
    // Announces the whole row, since a new selling price can change columns other than the edited
    // one.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

QVariant VariantListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by column number, so a new column needs its title at the same place here.
    static const char *titles[ColumnCount] = {"No",           "Kode Barcode", "Nama Barang",  "Satuan",
                                              "Isi Qty",      "Harga Beli",   "Harga Jual",   "Qty Min Jual",
                                              "Qty Max Jual", "Markup",       "Margin",       "Laba"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

Qt::ItemFlags VariantListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The editable columns are the unbroken range from Kode to QtyMax; a column placed between
    // them becomes editable too, and setData() then needs a case for it.
    if (index.isValid() && index.column() >= Kode && index.column() <= QtyMax)
        f |= Qt::ItemIsEditable;
    return f;
}

// Needed after load(), add(), remove() or convert() on the list, which send no signals to the
// views. A reset also makes views drop their current cell and selection.
void VariantListModel::reload()
{
    beginResetModel();
    endResetModel();
}
