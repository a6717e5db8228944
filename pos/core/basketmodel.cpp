/*
 * Holds the till's basket as an editable table and turns typed cells into priced lines. An edit
 * goes through assign, which sends codes to enterCodeInner, unit choices to chooseUnitInner and
 * other values to set. A code entry snapshots its line, fills it from a price row and may merge it
 * into a line with the same price row. These paths run inside guarded, which restores the lines
 * when an amount leaves the money range; a completed change ends in post, which refreshes derived
 * values, views and totals.
 */
#include "pos/core/basketmodel.h"

#include "schema/sqlexec.h"
#include "shell/core/helpers.h"
#include "shell/core/writtenfigure.h"

#include <QColor>
#include <algorithm>
#include <cmath>

using namespace basket;

namespace {

QVariant moneyValue(Money m) { return QVariant::fromValue(m); }

// The item of a price row on a line: its ids, name, kind, cost, unit and content, stock and
// promotion, as the till takes them for a code.
void takeItem(BasketLine &l, const PriceRow &r)
{
    // The unit price is not in this list: fill sets it by rule, and appendSoldLine keeps the
    // document's. setValue runs no rule, so the caller must call derive() afterwards, because cost
    // and content feed derived values.
    const std::pair<Column, QVariant> item[] = {
        {IDBarang, r.idbarang}, {IDKodeHarga, r.idhargajual}, {IdOnbrg, r.id_online},
        {NamaBarang, r.namabarang}, {Jenis, r.jenis}, {Garansi, r.garansi}, {HBeli, moneyValue(r.hbeli.rounded())},
        {Suspend, r.suspend}, {Idsup, r.promo_idsup2}, {Hargasatu, moneyValue(r.hargahemat)},
        {SatuanVar, r.satuan}, {Stokonhand, r.kemasan_qty_total}, {IsiVar, r.isi_satuan}, {JmlIsi1, r.isi_satuan},
        {Noseri, r.noseri}};
    for (const auto &[column, value] : item)
        setValue(l, column, value);
}

// Compares type ids, so a plain number or a text does not pass for money; assignInner relies on
// this to see which values still need converting.
bool isMoney(const QVariant &v) { return v.typeId() == qMetaTypeId<Money>(); }

} // namespace

// `items` may be null; look-ups then give no price rows and a typed code counts as unknown. Only
// the pointer is kept, so the record must outlive the model.
BasketModel::BasketModel(const ItemRecord *items, QObject *parent) : QAbstractTableModel(parent), m_items(items) {}

// A valid parent is a cell, and cells have no children in a flat table.
int BasketModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int BasketModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BasketModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    const BasketLine &l = m_lines.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::EditRole:
        // The unit cell is edited by choosing a price row.
        return column == Satuanezko ? QVariant(l.IDKodeHarga) : value(l, column);
    case Qt::DisplayRole: {
        const QVariant v = value(l, column);
        if (isMoney(v))
            return saletexts::currency(v.value<Money>());
        // Flags give no text because CheckStateRole shows them as check boxes.
        if (v.typeId() == QMetaType::Bool)
            return QVariant();
        return v;
    }
    case Qt::CheckStateRole:
        if (column == Suspend || column == Noseri)
            return value(l, column).toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::ForegroundRole:
        return l.drawnRed() ? QVariant(QColor(Qt::red)) : QVariant();
    default:
        return QVariant();
    }
}

bool BasketModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_lines.size())
        return false;
    EntryResult r;
    try {
        // The last argument marks the value as typed by the cashier, which turns on the comparison
        // of the price with the cost.
        r = assign(index.row(), index.column(), value, true);
    } catch (const schema::DbError &e) {
        // The database did not answer (its server gone): the cashier is told, the line stays
        // as it was, and the till goes on.
        r = EntryResult::refused(QStringLiteral("Data barang tidak dapat dibaca.\r\nPesan kesalahan : ") + e.message(),
                                 EntryResult::Show::MessageBox);
    }
    if (!r.ok) {
        Q_EMIT entryRefused(r);
        return false;
    }
    // An accepted entry can still carry a message, as an unknown code does, so the edit succeeds
    // and the notice goes out beside it.
    if (!r.message.isEmpty())
        Q_EMIT entryNotice(r);
    return true;
}

QVariant BasketModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return columnTitle(section);
}

Qt::ItemFlags BasketModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // The unit column is derived, yet open to editing, because a choice there selects a price row.
    // HSatuan opens only while m_priceEditable is set.
    const bool editable = column == Satuanezko || (!isDerived(column) && (column != HSatuan || m_priceEditable));
    return editable ? f | Qt::ItemIsEditable : f;
}

// --- Lines ----------------------------------------------------------------------------------------

void BasketModel::reset(int blankRows)
{
    beginResetModel();
    m_lines.clear();
    for (int i = 0; i < blankRows; ++i) {
        BasketLine l;
        l.derive(i + 1);
        m_lines.append(l);
    }
    // An open entry points at a row of the old lines, so it must end before the views read the new
    // ones.
    endEntry();
    endResetModel();
    recomputeTotals();
}

int BasketModel::appendBlankLine() { return appendLine(BasketLine()); }

int BasketModel::appendLine(const BasketLine &line)
{
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    m_lines.last().derive(row + 1);
    endInsertRows();
    recomputeTotals();
    return row;
}

// Puts a line of a stored document back into the basket with current item data but at its sold
// price and quantity.
int BasketModel::appendSoldLine(const BasketLine &sold)
{
    BasketLine l = sold;
    QList<PriceRow> rows = m_items ? m_items->priceRowsByCode(l.KdBarang) : QList<PriceRow>();
    // Only rows of the sold item count, even if the code brings others. When none remain, the
    // item's rows are read by its id instead.
    rows.removeIf([&](const PriceRow &r) { return r.idbarang != l.IDBarang; });
    if (rows.isEmpty() && m_items)
        rows = m_items->priceRows(l.IDBarang);
    if (!rows.isEmpty()) {
        // takeItem overwrites the name, so the document's name is put back afterwards. Cost, unit
        // and content do come from the first row found.
        const QString name = l.NamaBarang;
        takeItem(l, rows.first());
        if (!name.isEmpty())
            l.NamaBarang = name;
    }
    // The gross needs JumlahTotal and the profit needs Laba, so derive() runs first. With HSatuan
    // 10000, a total of 2, no percent and DiscRp2 1500, the gross is 20000 and the net 18500.
    l.derive(int(m_lines.size()) + 1);
    l.HJual1 = (l.HSatuan * l.JumlahTotal).rounded();
    // A percent gives the discount; without one the document's rupiah discount stands.
    if (l.DiscPct != 0)
        l.DiscRp2 = l.HJual1.percentInRupiah(l.DiscPct);
    l.HJual2 = l.HJual1 - l.DiscRp2;
    l.TotalLaba = (l.Laba - l.DiscRp2).rounded();
    return appendLine(l);
}

void BasketModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    // The open entry follows its line: with an entry on row 5, removing row 2 moves it to row 4.
    // Removing the entry's own row ends it.
    if (m_entryRow == row)
        endEntry();
    else if (m_entryRow > row)
        --m_entryRow;
    renumber(row);
    recomputeTotals();
}

void BasketModel::removeBlankLines()
{
    beginResetModel();
    // The test is the item, not the code, so a line whose typed code found nothing goes too.
    m_lines.removeIf([](const BasketLine &l) { return !l.hasItem(); });
    endEntry();
    for (int r = 0; r < m_lines.size(); ++r)
        m_lines[r].derive(r + 1);
    endResetModel();
    recomputeTotals();
}

int BasketModel::filledLineCount() const
{
    return int(std::count_if(m_lines.cbegin(), m_lines.cend(), [](const BasketLine &l) { return l.hasItem(); }));
}

// Stricter than hasItem(): a line holding an unknown code is not empty here. The caller gets -1
// when no blank line is left.
int BasketModel::firstEmptyLine() const
{
    for (int r = 0; r < m_lines.size(); ++r)
        if (m_lines.at(r).isEmpty())
            return r;
    return -1;
}

// Forgets the running entry and the texts of the last item but leaves the lines alone. Clearing
// m_lookedUpCode makes it null, so the next priceRowsOf reads afresh.
void BasketModel::resetEntry()
{
    m_enteredCode.clear();
    m_pending.reset();
    m_unitMode = UnitMode::Satu;
    endEntry();
    m_lookedUpCode.clear();
    m_lookedUpRows.clear();
    m_lastItemName.clear();
    m_priceText.clear();
    m_pointText.clear();
    m_voucherText.clear();
    m_giftText.clear();
}

// --- Field rules ------------------------------------------------------------------------------------

template <typename Entry>
EntryResult BasketModel::guarded(Entry &&entry)
{
    // The copied list shares its data until a rule writes, so taking it for each entry costs
    // little. Public methods wrap a whole entry and use the Inner forms inside, so a range error
    // late in a merge also undoes the steps before it.
    const QList<BasketLine> lines = m_lines;
    const int entryRow = m_entryRow;
    const BasketLine entrySnapshot = m_entrySnapshot;
    const std::optional<double> pending = m_pending;
    const QString enteredCode = m_enteredCode;
    const UnitMode unitMode = m_unitMode;
    try {
        return entry();
    } catch (const MoneyRangeError &) {
        m_lines = lines;
        m_entryRow = entryRow;
        m_entrySnapshot = entrySnapshot;
        m_pending = pending;
        m_enteredCode = enteredCode;
        m_unitMode = unitMode;
        // Views may already have been told of part of the entry, so they and the totals are
        // refreshed from the restored lines.
        post(0, int(m_lines.size()) - 1);
        return EntryResult::refused(moneyRangeRefusal(), EntryResult::Show::MessageBox);
    }
}

EntryResult BasketModel::assign(int row, int column, const QVariant &value, bool typed)
{
    return guarded([&] { return assignInner(row, column, value, typed); });
}

EntryResult BasketModel::assignInner(int row, int column, const QVariant &value, bool typed)
{
    if (row < 0 || row >= m_lines.size())
        return EntryResult::refused(QString(), EntryResult::Show::Nothing);
    // The code cell's rule is the item entry; the unit cell takes a price row.
    if (column == KdBarang)
        return enterCodeInner(row, value.toString());
    if (column == Satuanezko)
        return chooseUnitInner(row, value.toInt());
    // A typed figure is read as every box reads one: a text that is none is refused with a
    // word, never read as 0; one beyond the range is refused, never read as another number.
    const QVariant current = basket::value(m_lines.at(row), column);
    // The present value of the cell tells which type the column holds. The text is converted and
    // the method called again; the second pass carries Money or a double, so it cannot enter this
    // branch twice.
    if (value.typeId() == QMetaType::QString && (isMoney(current) || current.typeId() == QMetaType::Double)) {
        const writtenfigure::Reading r = writtenfigure::read(value.toString());
        if (r.tooLarge)
            throw MoneyRangeError();
        if (!r.value)
            return EntryResult::refused(r.refusal, EntryResult::Show::Label);
        return assignInner(row, column, isMoney(current) ? moneyValue(*r.value) : QVariant(r.value->toDouble()), typed);
    }
    // A number handed to an amount column is that amount; one beyond the range is refused.
    if (!isMoney(value) && isMoney(current))
        if (const std::optional<double> number = numberOf(value))
            return assignInner(row, column, moneyValue(Money::fromDouble(*number)), typed);
    const EntryResult r = set(row, column, value, typed);
    post(0, int(m_lines.size()) - 1);
    return r;
}

// Checks, stores, derives and then runs the column's rule. derive() has to come before the rule
// because recomputeAmounts reads JumlahTotal and Laba. Rules call back here for the unit price
// with `typed` false. A refused value leaves the line untouched.
EntryResult BasketModel::set(int row, int column, const QVariant &given, bool typed)
{
    if (isDerived(column))
        return EntryResult::refused(QString(), EntryResult::Show::Nothing);
    // The quantity checked is the one stored, which the stock moves by.
    const QVariant value = column == Jml ? QVariant(itementry::heldQuantity(numberOf(given).value_or(0))) : given;
    const EntryResult c = check(row, column, value, typed);
    if (!c.ok)
        return c;
    setValue(m_lines[row], column, value);
    m_lines[row].derive(row + 1);
    return changeRule(row, column);
}

// Runs before anything is stored, so the line still holds its old quantity and the new one is
// known only from `value`.
EntryResult BasketModel::check(int row, int column, const QVariant &value, bool typed)
{
    const BasketLine &l = m_lines.at(row);
    if (column == Jml) {
        // A value that is no number becomes 0 and is refused as not positive.
        const double q = numberOf(value).value_or(0);
        if (q <= 0)
            return EntryResult::refused(itementry::QuantityNotPositive, EntryResult::Show::Label);
        if (q > itementry::MaxQuantity)
            return EntryResult::refused(itementry::QuantityTooLarge, EntryResult::Show::Label);
        // Without a band the level "Umum" has no price for the quantity: refused rather than
        // priced at 0.
        if (l.hasItem() && m_level == PriceLevel::Umum && !band(row, q))
            return EntryResult::refused(itementry::noBandMessage(l.KdBarang, q), EntryResult::Show::MessageBox);
    } else if (column == HSatuan && typed) {
        // Prices taken from price rows come with `typed` false and skip this. With HBeli 4000, a
        // typed 3999 is refused and 4000 accepted.
        if (Money::fromVariant(value) < l.HBeli)
            return EntryResult::refused(itementry::PriceBelowCost, EntryResult::Show::Label);
    }
    return EntryResult();
}

// Brings dependent values in line after one cell was stored. A percent yields the rupiah discount
// and a rupiah discount yields the percent, so each direction needs its own rule.
EntryResult BasketModel::changeRule(int row, int column)
{
    switch (column) {
    case Jml:
        return quantityRule(row);
    case HSatuan:
        unitPriceRule(row);
        break;
    case DiscRp2:
        discountRule(row);
        break;
    case DiscPct:
        m_lines[row].recomputeAmounts();
        break;
    default:
        // The warehouse's stock row of a new item is made by the save, not by the entry.
        break;
    }
    return EntryResult();
}

// Reprices the line for its quantity and takes over the band's gift, voucher and points. Say the
// bands are 0 to 11 at 5000 and 12 to 99 at 4500: at level Umum, going from 11 to 12 changes
// HSatuan to 4500 and the gross from 55000 to 54000.
EntryResult BasketModel::quantityRule(int row)
{
    if (!m_lines.at(row).hasItem()) {
        m_lines[row].recomputeAmounts();
        return EntryResult();
    }
    const std::optional<PriceRow> b = band(row, std::fabs(m_lines.at(row).Jml));
    if (m_level == PriceLevel::Umum) {
        if (b) {
            set(row, HSatuan, moneyValue(b->hargajual1.rounded()), false);
            m_lines[row].satuan_var = b->satuan;
        }
    } else {
        // The wholesale and sales-agent prices ignore the quantity band.
        const QList<PriceRow> &rows = priceRowsOf(m_lines.at(row).KdBarang);
        if (!rows.isEmpty()) {
            // With a level price of 0 the band's price is used instead. A negative one, or 0
            // without a band, leaves the present price standing.
            const Money p = levelPrice(rows.first());
            if (p > Money())
                set(row, HSatuan, moneyValue(p.rounded()), false);
            else if (p.isZero() && b)
                set(row, HSatuan, moneyValue(b->hargajual1.rounded()), false);
        }
    }
    BasketLine &l = m_lines[row];
    if (b) {
        l.hadiah = b->hadiah;
        l.voucher = b->voucher;
        l.point = b->point;
        l.pointrupiah = b->nilaipoint;
        m_pointText = QString::number(b->point).left(20);
        m_voucherText = saletexts::currency(b->voucher).left(20);
        m_giftText = b->hadiah.left(20);
    }
    // Setting the price already recomputed the amounts, but the branches above may set none, and
    // the new quantity must still reach the gross.
    l.recomputeAmounts();
    return EntryResult();
}

void BasketModel::unitPriceRule(int row) { m_lines[row].recomputeAmounts(); }

// A discount of 1500 on a gross of 20000 gives 7.5 percent. With a gross of 0 the percent is kept,
// which avoids a division by zero. recomputeAmounts is not used, since it would work the rupiah
// amount out of the percent again.
void BasketModel::discountRule(int row)
{
    BasketLine &l = m_lines[row];
    // A discount in rupiah becomes a percent, so later quantities scale it.
    if (l.HJual1 > Money())
        l.DiscPct = l.DiscRp2.toDouble() * 100.0 / l.HJual1.toDouble();
    l.HJual2 = l.HJual1 - l.DiscRp2;
    l.TotalLaba = (l.Laba - l.DiscRp2).rounded();
}

// Both ends of a range count, and the first matching row wins. With ranges 0 to 11 and 12 to 99, a
// quantity of 11.5 has no band. The look-up uses KdBarang, so the line must already hold the bare
// code and not a text like "3*ABC".
std::optional<PriceRow> BasketModel::band(int row, double quantity)
{
    const BasketLine &l = m_lines.at(row);
    // The code's price rows, in the order of their positions, hold every band of the code.
    for (const PriceRow &p : priceRowsOf(l.KdBarang))
        if (p.idbarang == l.IDBarang && p.satuan == l.satuan_var && p.jumlah1 <= quantity && p.jumlah2 >= quantity)
            return p;
    return std::nullopt;
}

// Keeps the rows of the last code, so the repeated band look-ups of one entry read the record
// once. The returned reference changes content as soon as another code is asked for. isNull is
// tested because Qt treats a null and an empty string as equal.
const QList<PriceRow> &BasketModel::priceRowsOf(const QString &code)
{
    if (code != m_lookedUpCode || m_lookedUpCode.isNull()) {
        m_lookedUpCode = code;
        m_lookedUpRows = m_items ? m_items->priceRowsByCode(code) : QList<PriceRow>();
    }
    return m_lookedUpRows;
}

Money BasketModel::levelPrice(const PriceRow &row) const
{
    switch (m_level) {
    case PriceLevel::Grosir:
        return row.hjualplga;
    case PriceLevel::Sales:
        return row.hjualplgb;
    case PriceLevel::Umum:
        break;
    }
    return row.hjual;
}

// --- Item entry ---------------------------------------------------------------------------------------

EntryResult BasketModel::enterCode(int row, const QString &text)
{
    return guarded([&] { return enterCodeInner(row, text); });
}

// Takes a code with an optional quantity in front: "3*ABC" is 3 of ABC. The code proves unknown,
// has a zero price, sells below cost, or fills the line. With one unit the filled line merges at
// once; with several it waits for finishLine, so that a unit can be chosen first.
EntryResult BasketModel::enterCodeInner(int row, const QString &text)
{
    if (row < 0 || row >= m_lines.size())
        return EntryResult::refused(QString(), EntryResult::Show::Nothing);
    const itementry::SplitEntry s = itementry::split(text);
    if (!s.valid)
        return EntryResult::refused(itementry::badQuantityMessage(text.left(text.indexOf(QLatin1Char('*')))),
                                    EntryResult::Show::MessageBox);
    // The snapshot has to be taken before KdBarang is overwritten below, or a refused entry could
    // not be put back.
    beginEntry(row);
    // The typed quantity as it is: the quantity's check refuses one of 0 or below.
    if (s.quantity)
        m_pending = *s.quantity;
    m_enteredCode = s.code;
    m_lines[row].KdBarang = text;
    // A fresh look-up: prices may have changed since the code was last entered.
    m_lookedUpCode = QString();
    // Held by value, since the merge below can look up another line's code and so refill the list
    // that priceRowsOf returns.
    const QList<PriceRow> rows = priceRowsOf(s.code);
    // Counts distinct unit names: rows for PCS, PCS and BOX make two, hence Multi. If no row names
    // a unit, the mode of the previous entry stays.
    QStringList units;
    for (const PriceRow &p : rows)
        if (!p.satuan.isEmpty() && !units.contains(p.satuan))
            units << p.satuan;
    if (units.size() == 1)
        m_unitMode = UnitMode::Satu;
    else if (units.size() > 1)
        m_unitMode = UnitMode::Multi;

    EntryResult result;
    if (rows.isEmpty()) {
        // A code without price rows: the pending quantity waits for the next code.
        restoreEntryLine(row, text);
        // The result stays ok, so this is a notice and not a refusal. After "3*XYZ" with XYZ
        // unknown, typing "ABC" enters 3 of ABC.
        result.message = itementry::UnknownCode;
        result.show = EntryResult::Show::Label;
    } else if (std::any_of(rows.cbegin(), rows.cend(), [](const PriceRow &r) { return r.hjual.isZero(); })) {
        // One zero price among the rows refuses the code, while the cost test looks at the first
        // row alone, from which the line would be filled.
        result = EntryResult::refused(itementry::ZeroPrice, EntryResult::Show::MessageBox);
    } else if (rows.first().hjual < rows.first().hbeli) {
        result = EntryResult::refused(itementry::BelowCost, EntryResult::Show::MessageBox);
    } else {
        result = fill(row, rows.first());
        if (result.ok) {
            m_lastItemName = rows.first().namabarang;
            m_priceText = saletexts::currency(m_lines.at(row).HSatuan);
            if (m_unitMode == UnitMode::Satu) {
                // A refused merge, for instance when the sum passes MaxQuantity, refuses the whole
                // entry, and the line is put back below.
                const EntryResult merged = mergeInner(row);
                result.mergedInto = merged.mergedInto;
                if (!merged.ok)
                    result = merged;
            }
        }
    }
    if (!rows.isEmpty()) {
        // A refused entry adds nothing and drops its quantity.
        if (!result.ok)
            restoreEntryLine(row, text);
        m_pending.reset();
    }
    // A filled line with several units keeps its entry open, because finishLine still needs the
    // snapshot to merge it.
    if (!result.filled || m_unitMode == UnitMode::Satu)
        endEntry();
    post(0, int(m_lines.size()) - 1);
    return result;
}

// The bare code and the item fields go in before the quantity, because the band is found by code,
// item id and unit. Without a pending quantity the line gets 1. The price from hjual is
// provisional: quantityRule may replace it with the price of the band or level.
EntryResult BasketModel::fill(int row, const PriceRow &r)
{
    m_lines[row].KdBarang = m_enteredCode;
    set(row, HSatuan, moneyValue(r.hjual.rounded()), false);
    BasketLine &l = m_lines[row];
    takeItem(l, r);
    l.derive(row + 1);
    const EntryResult q = set(row, Jml, m_pending.value_or(1.0), false);
    // The line is half filled at this point; the caller puts the snapshot back.
    if (!q.ok)
        return q;
    m_lines[row].DiscPct = r.diskonpromo;
    m_lines[row].recomputeAmounts();
    set(row, DiscRp2, moneyValue(r.diskonpromorp.rounded()), false);
    m_lines[row].hadiah = r.hadiah;
    EntryResult done;
    done.filled = true;
    return done;
}

EntryResult BasketModel::enterPickedItem(int row, const QString &code, int idbarang)
{
    EntryResult r = enterCode(row, code);
    // After a merge or a refusal this row no longer holds the new entry, so the picked id is
    // written only when the filled line stays here.
    if (r.filled && r.mergedInto < 0 && row < m_lines.size()) {
        m_lines[row].IDBarang = idbarang;
        post(row, row);
    }
    return r;
}

EntryResult BasketModel::chooseUnit(int row, int idhargajual)
{
    return guarded([&] { return chooseUnitInner(row, idhargajual); });
}

// Moves the line to another price row of the same item and takes that row's code, so later band
// look-ups search under it. The quantity stays and is not checked again: Jml 2 with a unit of
// content 12 makes jml_isi_2 24.
EntryResult BasketModel::chooseUnitInner(int row, int idhargajual)
{
    if (row < 0 || row >= m_lines.size() || !m_items || !m_lines.at(row).hasItem())
        return EntryResult::refused(QString(), EntryResult::Show::Nothing);
    const QList<PriceRow> rows = m_items->priceRows(m_lines.at(row).IDBarang);
    const auto it = std::find_if(rows.cbegin(), rows.cend(),
                                 [&](const PriceRow &p) { return p.idhargajual == idhargajual; });
    if (it == rows.cend())
        return EntryResult::refused(QString(), EntryResult::Show::Nothing);
    beginEntry(row);
    BasketLine &l = m_lines[row];
    l.IDKodeHarga = it->idhargajual;
    l.satuan_var = it->satuan;
    l.jml_isi_1 = it->isi_satuan;
    l.HBeli = it->hbeli.rounded();
    l.NamaBarang = it->namabarang;
    l.KdBarang = it->kode;
    l.derive(row + 1);
    set(row, HSatuan, moneyValue(it->hargajual1.rounded()), false);
    post(row, row);
    EntryResult r;
    r.filled = true;
    return r;
}

QList<PriceRow> BasketModel::unitChoices(int row) const
{
    QList<PriceRow> out;
    if (row < 0 || row >= m_lines.size() || !m_items || !m_lines.at(row).hasItem())
        return out;
    QList<PriceRow> rows = m_items->priceRows(m_lines.at(row).IDBarang);
    // Sorting by id makes the lowest id stand for its unit. With ids 11 and 12 for PCS and 15 for
    // BOX, all with jumlah1 0, the choices are 11 and 15. Rows starting at another quantity are
    // not offered.
    std::sort(rows.begin(), rows.end(), [](const PriceRow &a, const PriceRow &b) { return a.idhargajual < b.idhargajual; });
    for (const PriceRow &p : rows)
        if (p.jumlah1 == 0
            && std::none_of(out.cbegin(), out.cend(), [&](const PriceRow &o) { return o.satuan == p.satuan; }))
            out << p;
    return out;
}

EntryResult BasketModel::finishLine(int row)
{
    // With a single unit the merge already ran during the code entry, so only Multi merges here.
    // The entry ends even if the merge is refused; the line then stays as entered on its own row.
    return guarded([&] {
        EntryResult r;
        if (row >= 0 && row < m_lines.size() && m_unitMode == UnitMode::Multi)
            r = mergeInner(row);
        endEntry();
        m_pending.reset();
        post(0, int(m_lines.size()) - 1);
        return r;
    });
}

// Adds the entered quantity to a line with the same price row. If row 0 holds 2 of ABC and "3*ABC"
// is entered on row 3, row 3 returns to its snapshot and row 0 is set to 5, which also picks the
// band for 5.
EntryResult BasketModel::mergeInner(int row)
{
    // Only a line being entered merges: a stored line already stands on its own.
    if (row != m_entryRow)
        return EntryResult();
    const BasketLine entered = m_lines.at(row);
    const QString code = itementry::split(entered.KdBarang).code;
    int first = -1;
    for (int r = 0; r < m_lines.size() && first < 0; ++r) {
        // For the entered row this yields the snapshot, so the line cannot match what was just
        // typed into it. Lines sold by serial number are passed over, as each keeps its own
        // number.
        const BasketLine &s = storedLine(r);
        if (s.KdBarang == code && s.satuan_var == entered.satuan_var && !s.noseri)
            first = r;
    }
    // An id of 0 would match other lines that have no price row either.
    if (first < 0 || storedLine(first).IDKodeHarga == 0)
        return EntryResult();
    const int priceRow = storedLine(first).IDKodeHarga;
    // Searches again by price row id, since an earlier line may hold the same row under a
    // different code text. The line found above also qualifies, so a target always exists.
    int target = -1;
    for (int r = 0; r < m_lines.size() && target < 0; ++r)
        if (storedLine(r).IDKodeHarga == priceRow && !storedLine(r).noseri)
            target = r;

    // The entered line goes back to what it was before (a blank line stays blank).
    setLineRaw(row, storedLine(row));
    // Entering the code again on its own line replaces the quantity: 2 stored and 3 entered gives
    // 3, not 5.
    const double quantity = target == row ? entered.Jml : m_lines.at(target).Jml + entered.Jml;
    EntryResult r = set(target, Jml, quantity, false);
    if (!r.ok) {
        // set refuses before it writes, so the target is unchanged and only the entered line has
        // to come back.
        setLineRaw(row, entered);
        return r;
    }
    if (target != row) {
        const QList<PriceRow> &rows = priceRowsOf(code);
        if (!rows.isEmpty()) {
            // The entered row may be blank again, and display() then falls back on these texts, so
            // they must describe the merged item.
            m_lastItemName = rows.first().namabarang;
            m_priceText = saletexts::currency(levelPrice(rows.first()));
        }
    }
    r.mergedInto = target;
    return r;
}

void BasketModel::applySerialUnit(int row, const SerialUnit &unit)
{
    guarded([&] {
        applySerialUnitInner(row, unit);
        return EntryResult();
    });
}

// Writes the fields directly instead of through set, so no band look-up replaces the price of this
// very unit. Setting noseri keeps the line out of later merges.
void BasketModel::applySerialUnitInner(int row, const SerialUnit &unit)
{
    if (row < 0 || row >= m_lines.size())
        return;
    BasketLine &l = m_lines[row];
    l.KdBarang = unit.kode;
    l.IDBarang = unit.idbarang;
    if (l.NamaBarang.isEmpty())
        l.NamaBarang = unit.namabarang;
    l.no_seri = unit.imeinoseri;
    l.jd_seri = unit.nourut;
    l.noseri = true;
    l.HSatuan = unit.hjual.rounded();
    l.HBeli = unit.hbeli.rounded();
    // One unit is one piece; a blank line would otherwise sell it for nothing.
    if (l.Jml <= 0)
        l.Jml = 1;
    if (l.jml_isi_1 <= 0)
        l.jml_isi_1 = 1;
    l.derive(row + 1);
    l.recomputeAmounts();
    post(row, row);
}

// --- Entry bookkeeping --------------------------------------------------------------------------------

const BasketLine &BasketModel::storedLine(int row) const
{
    // Gives the entered row as it was before the entry, so merging and restoring work from settled
    // values.
    return row == m_entryRow ? m_entrySnapshot : m_lines.at(row);
}

void BasketModel::beginEntry(int row)
{
    // A second code typed into the row of an open entry keeps the first snapshot, so a refusal
    // goes back to the line as it stood before both.
    if (m_entryRow == row)
        return;
    m_entryRow = row;
    m_entrySnapshot = m_lines.at(row);
}

// The snapshot itself may stay: no row equals -1, so storedLine no longer returns it.
void BasketModel::endEntry() { m_entryRow = -1; }

void BasketModel::restoreEntryLine(int row, const QString &text)
{
    BasketLine l = storedLine(row);
    // An empty line keeps what was typed; a line with an item keeps its item and code.
    if (l.isEmpty())
        l.KdBarang = text;
    setLineRaw(row, l);
}

void BasketModel::setLineRaw(int row, const BasketLine &line)
{
    m_lines[row] = line;
    // A snapshot can date from before a removal that moved its row up, so the record number is set
    // anew.
    m_lines[row].derive(row + 1);
}

void BasketModel::post(int firstRow, int lastRow)
{
    // What the rules wrote directly (points of the band, say) shows in the derived values.
    for (int r = firstRow; r <= lastRow; ++r)
        m_lines[r].derive(r + 1);
    // An empty basket gives the range 0 to -1: there is nothing to signal, but the totals still go
    // out.
    if (firstRow <= lastRow)
        Q_EMIT dataChanged(index(firstRow, 0), index(lastRow, ColumnCount - 1));
    recomputeTotals();
}

void BasketModel::renumber(int fromRow)
{
    for (int r = fromRow; r < m_lines.size(); ++r)
        m_lines[r].derive(r + 1);
    // After the last line is removed, fromRow equals the line count and no row is left to signal.
    if (fromRow < m_lines.size())
        Q_EMIT dataChanged(index(fromRow, No), index(int(m_lines.size()) - 1, No));
}

void BasketModel::recomputeTotals()
{
    // Summed apart and taken whole: a sum beyond the range leaves the last one in place.
    BasketTotals t;
    // Quantity counts line units and pieces count base units: 2 boxes of 12 add 2 and 24. The
    // profit sums Laba, which is taken before the line discount.
    for (const BasketLine &l : std::as_const(m_lines)) {
        t.net += l.HJual2;
        t.discount += l.DiscRp2;
        t.quantity += l.JumlahTotal;
        t.pieces += l.jml_isi_2;
        t.profit += l.Laba;
        t.savingTotal += l.hargasatutotal;
        t.voucher += l.voucher;
        t.points += l.point;
        t.pointValue += l.pointrupiah2;
    }
    m_totals = t;
    Q_EMIT totalsChanged(m_totals);
}

// --- Footers and display ------------------------------------------------------------------------------

QString BasketModel::quantityFooter() const { return saletexts::number(m_totals.quantity) + QStringLiteral("  "); }

QString BasketModel::piecesFooter() const { return saletexts::number(m_totals.pieces) + QStringLiteral("  "); }

QString BasketModel::pointsFooter() const
{
    return QStringLiteral("Poin : ") + QString::number(m_totals.points) + QStringLiteral("          Nilai Point ")
           + saletexts::number(m_totals.pointValue.toDouble()) + QStringLiteral("  ");
}

LineDisplay BasketModel::display(int row) const
{
    LineDisplay d;
    // A row with a code is described from its own line. For a blank row, such as one emptied by a
    // merge, or a row out of range, the texts of the last entry are shown, so the cashier still
    // sees the item just entered.
    if (row >= 0 && row < m_lines.size() && !m_lines.at(row).KdBarang.isEmpty()) {
        const BasketLine &l = m_lines.at(row);
        d.itemName = l.NamaBarang;
        d.price = saletexts::currency(l.HSatuan);
        d.point = QStringLiteral("Point Barang ") + QString::number(l.point);
        d.voucher = QStringLiteral("Voucher ") + saletexts::currency(l.voucher);
        d.gift = QStringLiteral("Hadiah ") + l.hadiah;
        return d;
    }
    d.itemName = m_lastItemName;
    d.price = m_priceText;
    d.point = QStringLiteral("Point Barang ") + m_pointText;
    d.voucher = QStringLiteral("Voucher ") + m_voucherText;
    d.gift = QStringLiteral("Hadiah ") + m_giftText;
    return d;
}
