/*
 * Keeps the lines of a purchase under entry and presents them to Qt views as an editable table. A
 * typed cell enters through setData(), which reads the figure and hands it to the column's setter.
 * Amount setters work through editLine() or editLines() on a copy of the list, which replaces
 * m_lines only when the discounts, the sum and the total check hold; changed() then announces the
 * row. Expiry, serial details and the adding or removing of lines touch m_lines directly. A
 * replaced list makes older references to its lines stale, so a reference must be taken after the
 * last edit.
 */
#include "purchasing/core/purchasebasket.h"

#include "purchasing/core/purchaseamounts.h"

#include "shell/core/helpers.h"
#include "shell/core/itementry.h"
#include "shell/core/writtenfigure.h"
#include "shell/core/cellformat.h"

#include <algorithm>
#include <cmath>
#include <utility>

using purchaseamounts::round;

namespace {

// The code of a typed "n*code" or "code".
QString bareCode(const QString &text) { return itementry::split(text).code; }

} // namespace

QString PurchaseBasket::quantityRefusal() { return QStringLiteral("Jumlah harus lebih besar dari nol"); }

// The test is written as !(quantity > 0) because NaN fails every comparison and so is refused here
// too; infinity passes that test and needs isfinite().
bool PurchaseBasket::quantityTaken(double quantity)
{
    if (!(quantity > 0) || !std::isfinite(quantity)) {
        Q_EMIT entryRefused(quantityRefusal());
        return false;
    }
    // Beyond the quantity type no stock row keeps it: refused, never stored as another number.
    if (!Quantity::tryFromDouble(quantity)) {
        Q_EMIT entryRefused(quantityRangeRefusal());
        return false;
    }
    return true;
}

// The basket starts without any line; reset() or ensureBlankLine() gives the first one to type
// into.
PurchaseBasket::PurchaseBasket(const ItemRecord *items, QObject *parent) : QAbstractTableModel(parent), m_items(items)
{
}

// A table has no child rows, so a valid parent counts 0; Qt asks this of each cell.
int PurchaseBasket::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int PurchaseBasket::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PurchaseBasket::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const PurchaseLine &l = m_lines.at(index.row());
    // The check box is answered before the role filter below, which lets only display and edit
    // through.
    if (role == Qt::CheckStateRole && index.column() == Unik)
        return l.noseri ? Qt::Checked : Qt::Unchecked;
    // The price and the rupiah discount are typed to the cent.
    if (role == cellformat::FigureDecimalsRole)
        return index.column() == HSatuan || index.column() == DiscRp ? QVariant(2) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    // The amount columns: edited as Money, shown with the cents they hold.
    static constexpr std::pair<int, Money PurchaseLine::*> amounts[] = {{HSatuan, &PurchaseLine::hSatuan},
                                                                        {HBeli1, &PurchaseLine::hBeli1},
                                                                        {DiscRp, &PurchaseLine::discRp},
                                                                        {HBeli2, &PurchaseLine::hBeli2}};
    // Amounts are settled by this table before the switch, so their columns need no case there. An
    // editor gets the Money itself, a view the formatted text.
    for (const auto &[column, amount] : amounts)
        if (index.column() == column)
            return edit ? QVariant::fromValue(l.*amount) : QVariant(cellformat::moneyText(l.*amount));
    switch (index.column()) {
    case Kode:
        return l.kdBarang;
    case Nama:
        return l.namaBrg;
    case Satuan:
        // The unit list offers variants: the cell's value is the line's variant.
        return edit ? QVariant(l.idKodeHarga) : QVariant(l.satuanVar);
    case Qty:
        return l.jml;
    case Isi:
        return l.jmlIsi1;
    case TotalQty:
        return l.jmlIsi2();
    case StokOnHand:
        return l.stokOnHand;
    case Expired:
        return l.tglExp;
    case DiscPct:
        return l.discPct;
    case Unik:
        return l.noseri;
    case No:
        return index.row() + 1;
    default:
        return {};
    }
}

QVariant PurchaseBasket::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles stand in the order of the Column enum and are picked by position, so a new column
    // needs its title at the same place. In "Kemasan|Qty" the part before the bar is shared by
    // neighbouring columns.
    static const char *titles[ColumnCount] = {
        "Kode Brg & Jasa", "Nama Barang & Jasa", "Kemasan|Satuan", "Kemasan|Qty", "Kemasan|Isi",
        "Kemasan|Total Qty", "Stok On Hand", "Expired Date", "Harga Beli|Harga Satuan", "Harga Beli|Harga Total",
        "Diskon|Disc %", "Diskon|Disc Rp", "Grand Total", "Unik", "No"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

// The editable columns are the ones setData() has a case for; the two lists must change together.
Qt::ItemFlags PurchaseBasket::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case Kode:
    case Satuan:
    case Qty:
    case Expired:
    case HSatuan:
    case DiscPct:
    case DiscRp:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }
}

bool PurchaseBasket::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_lines.size())
        return false;
    const int row = index.row();
    // A typed figure is read as every box reads one; a text that is none, a figure beyond its
    // range, and a negative price, discount or quantity are refused with a word, never read as
    // 0 or as another number.
    const auto figure = [this, &value, &index]() -> std::optional<Money> {
        std::optional<Money> read;
        // The range refusal is the starting message because tryFromDouble() gives an empty result
        // without a word of its own; the other branches put their own message here.
        QString why = moneyRangeRefusal();
        if (value.userType() == qMetaTypeId<Money>()) {
            read = value.value<Money>();
        } else if (value.typeId() == QMetaType::QString) {
            const writtenfigure::Reading r = writtenfigure::read(value.toString());
            read = r.value;
            // The percent is read as Money like the other figures, so a too large one would
            // otherwise be refused with the wording for amounts.
            why = r.tooLarge && index.column() == DiscPct ? percentRangeRefusal() : r.refusal;
        } else if (const std::optional<double> d = numberOf(value)) {
            read = Money::tryFromDouble(*d);
        } else {
            why = notANumberRefusal(value.toString());
        }
        // A negative figure was read successfully but still falls through to the refusal below,
        // with its message replaced; only a figure of 0 or more leaves here.
        if (read && *read < Money())
            why = writtenfigure::negativeRefusal();
        else if (read)
            return read;
        Q_EMIT entryRefused(why);
        return std::nullopt;
    };
    switch (index.column()) {
    case Kode:
        enterCode(row, value.toString());
        return true;
    case Satuan:
        return chooseUnit(row, value.toInt());
    case Expired:
        setExpiry(row, value.toDate());
        return true;
    case Qty: {
        // The quantity's own check refuses what is not above 0 or beyond its range.
        if (value.typeId() != QMetaType::QString)
            return setQuantity(row, numberOf(value).value_or(0), true);
        const writtenfigure::Reading r = writtenfigure::read(value.toString());
        if (r.value)
            return setQuantity(row, r.value->toDouble(), true);
        Q_EMIT entryRefused(r.refusal);
        return false;
    }
    case HSatuan:
    case DiscRp:
    case DiscPct: {
        const std::optional<Money> typed = figure();
        if (!typed)
            return false;
        switch (index.column()) {
        case HSatuan:
            return setUnitPrice(row, *typed);
        case DiscRp:
            return setDiscountRp(row, *typed);
        default:
            return setDiscountPct(row, typed->toDouble());
        }
    }
    default:
        return false;
    }
}

// A full model reset drops the selection and indexes views hold, which would point at lines that
// are gone.
void PurchaseBasket::reset()
{
    beginResetModel();
    m_lines.clear();
    m_lines.append(PurchaseLine());
    endResetModel();
    Q_EMIT linesChanged();
}

int PurchaseBasket::appendBlankLine() { return appendLine(PurchaseLine()); }

// The line does not pass editLines(), so neither its discount nor the new sum is checked; this
// lets a stored line in unchanged. The begin and end calls must enclose the append for views to
// stay in step.
int PurchaseBasket::appendLine(const PurchaseLine &line)
{
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    endInsertRows();
    Q_EMIT linesChanged();
    return row;
}

void PurchaseBasket::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    // The lines below move up by one, so their shown numbers change. Removing row 1 of 4 leaves 3
    // lines, and the number cells of rows 1 and 2 are refreshed; after removing the last row there
    // is nothing to refresh.
    if (row < m_lines.size())
        Q_EMIT dataChanged(index(row, No), index(int(m_lines.size()) - 1, No));
    Q_EMIT linesChanged();
}

void PurchaseBasket::removeBlankLines()
{
    // Going from the bottom up keeps the rows still to be visited at their index when one is
    // removed.
    for (int row = int(m_lines.size()) - 1; row >= 0; --row) {
        if (m_lines.at(row).isBlank()) {
            beginRemoveRows(QModelIndex(), row, row);
            m_lines.removeAt(row);
            endRemoveRows();
        }
    }
    Q_EMIT linesChanged();
}

// The first blank line from the top is reused, wherever it stands; only without one is a line
// appended.
int PurchaseBasket::ensureBlankLine()
{
    for (int row = 0; row < m_lines.size(); ++row)
        if (m_lines.at(row).isBlank())
            return row;
    return appendBlankLine();
}

int PurchaseBasket::filledLineCount() const
{
    return int(std::count_if(m_lines.cbegin(), m_lines.cend(), [](const PurchaseLine &l) { return !l.isBlank(); }));
}

Money PurchaseBasket::total() const
{
    Money sum;
    for (const PurchaseLine &l : m_lines)
        sum += l.hBeli2;
    return sum;
}

// Sets the item, the unit and its content only. Code and purchase price stay with the caller,
// because lookUp() prices the line from hpokok and chooseUnit() from hbeli.
void PurchaseBasket::fillFromVariant(PurchaseLine &l, const PriceRow &row) const
{
    l.idBarang = row.idbarang;
    l.idOnBrg = row.id_online;
    l.namaBrg = row.namabarang;
    l.idKodeHarga = row.idhargajual;
    l.satuanVar = row.satuan;
    l.isiVar = int(row.isi_satuan);
    l.jmlIsi1 = row.isi_satuan;
    l.suspend = row.suspend;
    l.noseri = row.noseri;
}

// Works on the line it is given and announces nothing, so lookedUp() can use it outside the basket
// and enterCode() inside an edit. Without a variant only kdBarang changes, and it takes the whole
// typed text, a quantity and asterisk included.
bool PurchaseBasket::lookUp(PurchaseLine &l, const QString &text) const
{
    const itementry::SplitEntry typed = itementry::split(text);
    // Without an item record every code counts as unknown.
    const QList<PriceRow> rows = m_items ? m_items->priceRowsByCode(typed.code) : QList<PriceRow>();
    if (rows.isEmpty()) {
        l.kdBarang = text;
        return false;
    }
    const PriceRow &first = rows.first();
    l.kdBarang = typed.code;
    fillFromVariant(l, first);
    l.hSatuan = round(first.hpokok);
    l.hNetto = round(first.hbelippn);
    // hJualDefault keeps the sale price found at the lookup; chooseUnit() and setUnitPrice() later
    // compare the purchase price with it, even after hJual has been changed.
    l.hJual = l.hJualDefault = round(first.hjual);
    l.markup = first.markup;
    l.hrga = round(first.hjualplga);
    l.hrgb = round(first.hjualplgb);
    l.stokOnHand = first.kemasan_qty_total;
    // "3*ABC" gives 3 and "ABC" gives 1. A quantity of 0 or less also becomes 1, which matters for
    // lookedUp(), as enterCode() refuses it beforehand.
    l.jml = typed.quantity && *typed.quantity > 0 ? *typed.quantity : 1;
    l.hBeli1 = round(l.hSatuan * l.jumlahTotal());
    l.hBeli2 = purchaseamounts::netOf(l.hBeli1, l.discRp);
    return true;
}

PurchaseLine PurchaseBasket::lookedUp(const QString &text, const PurchaseLine &from) const
{
    PurchaseLine l = from;
    lookUp(l, text);
    return l;
}

bool PurchaseBasket::enterCode(int row, const QString &text)
{
    // A quantity before the asterisk that is no number, or not above zero, is refused as at
    // the till: nothing is looked up and the line stays as it was.
    const itementry::SplitEntry typed = itementry::split(text);
    if (!typed.valid) {
        Q_EMIT entryRefused(itementry::badQuantityMessage(text.left(text.indexOf(QLatin1Char('*')))));
        return false;
    }
    if (typed.quantity && !quantityTaken(*typed.quantity))
        return false;
    bool found = false;
    // An unknown code is still a taken edit: the typed text is stored and announced, and only
    // `found` turns the answer to false. editLine() must stand left of &&, since it is what sets
    // `found`.
    return editLine(row, [&](PurchaseLine &l) { found = lookUp(l, text); }) && found;
}

// The picked idbarang replaces the one of the code's first variant, and the quantity goes back to
// 1 even if the code carried one, so the amounts are computed again.
bool PurchaseBasket::enterPickedItem(int row, const QString &code, int idbarang)
{
    if (!enterCode(row, code))
        return false;
    return editLine(row, [&](PurchaseLine &l) {
        l.idBarang = idbarang;
        l.jml = 1;
        recomputeAmounts(l);
    });
}

// Finds the line's own variant among the item's price rows and replaces the price set by the
// lookup. Quantity, sale prices and mark-ups stay; if the variant is no longer listed, nothing
// changes.
void PurchaseBasket::confirmCode(int row)
{
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).isBlank() || !m_items)
        return;
    for (const PriceRow &p : m_items->priceRows(m_lines.at(row).idBarang)) {
        if (p.idhargajual != m_lines.at(row).idKodeHarga)
            continue;
        editLine(row, [&](PurchaseLine &l) {
            l.jmlIsi1 = p.isi_satuan;
            l.hSatuan = round(p.hbeli);
            l.namaBrg = p.namabarang;
            l.satuanVar = p.satuan;
            recomputeAmounts(l);
        });
        return;
    }
}

QList<PriceRow> PurchaseBasket::unitChoices(int row) const
{
    QList<PriceRow> units;
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).isBlank() || !m_items)
        return units;
    QList<PriceRow> rows = m_items->priceRows(m_lines.at(row).idBarang);
    // Sorting by id first makes the lowest id win for each unit name. Variants 7 "PCS", 3 "PCS"
    // and 5 "BOX", all with jumlah1 of 0, give 3 "PCS" and 5 "BOX".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PriceRow &a, const PriceRow &b) { return a.idhargajual < b.idhargajual; });
    QStringList seen;
    for (const PriceRow &p : rows) {
        if (p.jumlah1 != 0 || seen.contains(p.satuan))
            continue;
        seen << p.satuan;
        units << p;
    }
    return units;
}

// An id that is not among the item's variants answers false without a message.
bool PurchaseBasket::chooseUnit(int row, int idhargajual)
{
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).isBlank() || !m_items)
        return false;
    for (const PriceRow &p : m_items->priceRows(m_lines.at(row).idBarang)) {
        if (p.idhargajual != idhargajual)
            continue;
        return editLine(row, [&](PurchaseLine &l) {
            fillFromVariant(l, p);
            l.kdBarang = p.kode;
            l.hSatuan = round(p.hbeli);
            recomputeAmounts(l);
            // With an old sale price of 12000, a new purchase price of 12000 and a mark-up of 10
            // give a sale price of 13200. A purchase price of 10000 keeps a sale price of 12000
            // and makes the mark-up 20.
            if (l.hSatuan >= l.hJualDefault)
                pricesFollowMarkups(l);
            else
                markupsFollowPrices(l);
        });
    }
    return false;
}

bool PurchaseBasket::setQuantity(int row, double quantity, bool unitOrQtyColumnKey)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    // The quantity is brought to the form the line holds before it is checked, so the check judges
    // the figure that is stored and not the one typed.
    quantity = itementry::heldQuantity(quantity);
    if (!quantityTaken(quantity))
        return false;
    return editLine(row, [&](PurchaseLine &l) {
        l.jml = quantity;
        // While this is off, gross and net keep their values although the quantity changes.
        if (m_amountsFollowQty) {
            l.hBeli1 = round(l.hSatuan * l.jumlahTotal());
            l.hBeli2 = purchaseamounts::netOf(l.hBeli1, l.discRp);
        }
        if (unitOrQtyColumnKey)
            pricesFollowMarkups(l);
    });
}

// A price typed in the grid comes from setData() without the flag, so it changes the line's
// amounts but leaves sale prices and mark-ups alone.
bool PurchaseBasket::setUnitPrice(int row, Money price, bool unitOrQtyColumnKey)
{
    return editLine(row, [&](PurchaseLine &l) {
        l.hSatuan = price;
        recomputeAmounts(l);
        if (unitOrQtyColumnKey) {
            if (l.hSatuan >= l.hJualDefault)
                pricesFollowMarkups(l);
            else
                markupsFollowPrices(l);
        }
    });
}

bool PurchaseBasket::setDiscountPct(int row, double pct)
{
    // Held to the percent's range on a blank line too, where no amount would overflow: the
    // line keeps the percent when its code comes.
    const std::optional<Percent> kept = Percent::tryFromDouble(pct);
    if (!kept) {
        Q_EMIT entryRefused(percentRangeRefusal());
        return false;
    }
    // The percent goes on as Percent holds it, so the stored percent and the rupiah discount come
    // from the same figure. On a gross of 50000, 10 percent gives a discount of 5000 and a net of
    // 45000.
    pct = kept->toDouble();
    if (pct > 100) {
        Q_EMIT entryRefused(purchaseamounts::discountAboveLineRefusal());
        return false;
    }
    return editLine(row, [&](PurchaseLine &l) {
        l.discPct = pct;
        l.discRp = purchaseamounts::discountOf(l.hBeli1, pct);
        l.hBeli2 = purchaseamounts::netOf(l.hBeli1, l.discRp);
    });
}

bool PurchaseBasket::setDiscountRp(int row, Money discount)
{
    return editLine(row, [&](PurchaseLine &l) {
        l.discRp = discount;
        // 20000 on a gross of 80000 stores 25 percent. As the percent is then not 0,
        // recomputeAmounts() scales the discount at the next price change: a gross of 100000 gives
        // 25000. A gross of 0 has no percent and stores 0.
        l.hBeli2 = purchaseamounts::netOf(l.hBeli1, l.discRp);
        // A percent left from before would no longer match the rupiah discount.
        l.discPct = purchaseamounts::discountPctOf(l.hBeli1, l.discRp).value_or(0);
    });
}

bool PurchaseBasket::setPacks(int row, int multiplier, int count)
{
    return editLine(row, [&](PurchaseLine &l) {
        l.jmlKodeHarga = multiplier;
        l.jmlCariHarga = count;
        recomputeAmounts(l);
    });
}

bool PurchaseBasket::setSalePrice(int row, int tier, Money price)
{
    if (tier < 1 || tier > PurchaseLine::ExtraTiers + 1)
        return false;
    return editLine(row, [&](PurchaseLine &l) {
        // Tier 1 has its own fields and the extra tiers start at index 0, so tier 3 is index 1.
        // The check above keeps the index inside the arrays.
        Money &target = tier == 1 ? l.hJual : l.tierPrice[std::size_t(tier - 2)];
        double &markup = tier == 1 ? l.markup : l.tierMarkup[std::size_t(tier - 2)];
        target = price;
        // Without a gross amount or a purchase price there is nothing to measure against, so the
        // price is taken and the old mark-up stays.
        if (l.hBeli1 > Money())
            if (const std::optional<double> m = purchaseamounts::markupOf(price, l.hSatuan))
                markup = *m;
    });
}

bool PurchaseBasket::setMarkup(int row, int tier, double markup)
{
    // NaN or infinity would be kept in the line as its mark-up and spoil each later sale price, so
    // it is turned away before the edit.
    if (tier < 1 || tier > PurchaseLine::ExtraTiers + 1 || !std::isfinite(markup))
        return false;
    return editLine(row, [&](PurchaseLine &l) {
        if (tier == 1) {
            l.markup = markup;
            l.hJual = purchaseamounts::salePrice(l.hSatuan, markup);
        } else {
            l.tierMarkup[std::size_t(tier - 2)] = markup;
            l.tierPrice[std::size_t(tier - 2)] = purchaseamounts::salePrice(l.hSatuan, markup);
        }
    });
}

// No amount depends on the date, so the line is changed in place without the range and discount
// checks.
void PurchaseBasket::setExpiry(int row, const QDate &date)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines[row].tglExp = date;
    changed(row);
}

void PurchaseBasket::setSerial(int row, const QString &noSeri, const QString &garansi, const QString &operatorVar)
{
    if (row < 0 || row >= m_lines.size())
        return;
    PurchaseLine &l = m_lines[row];
    l.noSeri = noSeri;
    l.garansi = garansi;
    l.operatorVar = operatorVar;
    changed(row);
}

bool PurchaseBasket::applySerialUnit(int row, const QString &code, int idbarang, const QString &imeinoseri)
{
    if (!enterCode(row, code))
        return false;
    // The reference is taken only after enterCode(), whose edit replaces the whole list. Its
    // success also proves that the row exists.
    PurchaseLine &l = m_lines[row];
    l.idBarang = idbarang;
    l.noSeri = imeinoseri;
    // Set whatever the variant says, so that finishLine() never merges a line that carries a
    // serial number.
    l.noseri = true;
    changed(row);
    return true;
}

// Looks from the top for the first line with the same bare code, unit name and variant. The row
// itself matches too, so the search ends there at the latest, and finding it means that no earlier
// line fits.
int PurchaseBasket::finishLine(int row)
{
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).isBlank() || m_lines.at(row).noseri)
        return row;
    const PurchaseLine current = m_lines.at(row);
    const QString code = bareCode(current.kdBarang);
    int first = -1;
    for (int r = 0; r < m_lines.size(); ++r) {
        const PurchaseLine &l = m_lines.at(r);
        if (!l.isBlank() && !l.noseri && bareCode(l.kdBarang) == code && l.satuanVar == current.satuanVar
            && l.idKodeHarga == current.idKodeHarga) {
            first = r;
            break;
        }
    }
    if (first < 0 || first == row)
        return row;
    // Both lines change in one edit, so the sum is not checked with the goods counted twice, and a
    // refusal leaves both as they were. Quantities 2 and 5 become 7 on the earlier line, which
    // keeps its own price and rupiah discount; those of the later line are dropped.
    const bool merged = editLines([&](QList<PurchaseLine> &lines) {
        PurchaseLine &target = lines[first];
        target.jml += current.jml;
        target.hBeli1 = round(target.hSatuan * target.jumlahTotal());
        target.hBeli2 = purchaseamounts::netOf(target.hBeli1, target.discRp);
        lines[row] = PurchaseLine();
    });
    if (!merged)
        return row;
    // Only the cells of the earlier line are announced here; changed() below sends linesChanged()
    // once for both rows, when the list is complete.
    Q_EMIT dataChanged(index(first, 0), index(first, ColumnCount - 1));
    changed(row);
    return first;
}

// Quantity, price and percent must be set before this runs. A total quantity of 3 at 15000 with 10
// percent gives 45000, 4500 and 40500; with no percent and a discount of 5000 the net is 40000.
// The net is therefore taken from the discount the line ends up with, not from the computed one.
void PurchaseBasket::recomputeAmounts(PurchaseLine &l) const
{
    const purchaseamounts::LineAmounts a = purchaseamounts::lineAmounts(l.jumlahTotal(), l.hSatuan, l.discPct);
    l.hBeli1 = a.gross;
    // A rupiah discount typed without a percent stays as typed.
    if (l.discPct != 0 || l.discRp.isZero())
        l.discRp = a.discount;
    l.hBeli2 = purchaseamounts::netOf(l.hBeli1, l.discRp);
}

// Tier 1 is always repriced, an extra tier only when bertingkat reaches its number: index 0 is
// tier 2, so a bertingkat of 3 covers indexes 0 and 1.
void PurchaseBasket::pricesFollowMarkups(PurchaseLine &l) const
{
    l.hJual = purchaseamounts::salePrice(l.hSatuan, l.markup);
    for (int t = 0; t < PurchaseLine::ExtraTiers; ++t)
        if (l.bertingkat >= t + 2)
            l.tierPrice[std::size_t(t)] = purchaseamounts::salePrice(l.hSatuan, l.tierMarkup[std::size_t(t)]);
}

// The reverse of pricesFollowMarkups(), with the same tiers. At a purchase price of 0 no mark-up
// can be computed and the old ones stay.
void PurchaseBasket::markupsFollowPrices(PurchaseLine &l) const
{
    if (const std::optional<double> m = purchaseamounts::markupOf(l.hJual, l.hSatuan))
        l.markup = *m;
    for (int t = 0; t < PurchaseLine::ExtraTiers; ++t)
        if (l.bertingkat >= t + 2)
            if (const std::optional<double> m = purchaseamounts::markupOf(l.tierPrice[std::size_t(t)], l.hSatuan))
                l.tierMarkup[std::size_t(t)] = *m;
}

bool PurchaseBasket::discountsWithinLines(const QList<PurchaseLine> &lines) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PurchaseLine &l = lines.at(i);
        // Lines are compared by position, so an edit must not reorder them. An unchanged pair of
        // discount and gross is passed over, so a stored line with a larger discount does not
        // block edits of other lines. A gross falling from 50000 to 10000 under a discount of
        // 20000 is a change and is refused.
        const bool same = i < m_lines.size() && m_lines.at(i).discRp == l.discRp && m_lines.at(i).hBeli1 == l.hBeli1;
        if (!same && l.discRp > l.hBeli1)
            return false;
    }
    return true;
}

// Must run after m_lines holds the new line, since views and listeners read it back while the
// signals are handled.
void PurchaseBasket::changed(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    Q_EMIT linesChanged();
}
