#pragma once
// The working list of the variant editor: the price rows of one item being edited (its unit
// variants, or all its rows), the two package-price conversions, the recalculation of a
// row's profit and the save that writes the list back to G5_hjual with the item row, as one
// transaction.

#include "masters/core/itemrecord.h"

#include "shell/core/money.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <optional>

// One row of the working list.
struct VariantLine {
    int idbarang = 0;        // rows without an item are skipped by the save and the conversions
    QString kode;
    QString namabarang;
    QString satuan;
    double isijml = 1;       // base units per unit of the row
    Money hbeli;             // package purchase price
    Money hargajual1;
    int jumlah1 = 0;
    int jumlah2 = 0;
    double markup = 0;
    double margin = 0;
    Money laba;
    // The stored row a loaded line came from: a rewrite keeps what the list does not show
    // (points, voucher, gift, the level prices).
    PriceRow stored;
};

// The header of the variant editor as the save reads it.
struct VariantHeader {
    int itemId = 0;
    int onlineId = 0;
    QString kode;
    QString namabarang;
    bool service = false;    // "Jasa": no purchase-price checks
    Money purchase;          // B, "Harga Beli"
    Money averageCost;       // C, "Harga Pokok"
    Money price;             // "Harga Jual"
};

// A refused save: the message, the caption of its error box and the input to focus.
struct VariantFault {
    QString message;
    QString caption;
    QString field;
    SaveResult::Reason reason = SaveResult::Reason::None;

    // The refusal a save returns for it, with its caption.
    SaveResult refusal() const;
};

class VariantList {
public:
    // Which stored rows a save replaces: none before a load (the save only adds rows), all
    // of the item's rows after "Semua Data", its variant rows after "Lihat Data Varian".
    enum class Scope { NotLoaded, All, Variants };

    QList<VariantLine> lines;

    Scope scope() const { return m_scope; }
    // "" before a load, "HargaVarian" while loading, "Laba" afterwards: a changed price then
    // recomputes the row's profit figures.
    QString rowRecalc() const { return m_rowRecalc; }

    // "Tambah": a row from the header, priced at B + Round(B × 11 / 100), one base unit.
    void add(const VariantHeader &header, const QString &satuan, double markup, int minQty, int maxQty);
    // "Hapus": nothing on a row that does not exist.
    void remove(int row);
    // "Lihat Data Varian" (variants only) and "Semua Data" (all rows); highest price first,
    // then the multiplying conversion.
    void load(const ItemRecord &record, int itemId, Money purchase, bool allRows);
    // Package purchase price = Round(B × contents) or Round(B / contents); a row with
    // contents 0 keeps its purchase price on division. Then the profit figures.
    void convert(Money purchase, bool multiply);
    // A price typed in the grid.
    void setPrice(int row, Money price);
    // Profit, mark-up and margin of a row from its price and purchase price.
    static void recompute(VariantLine &line);

    // The checks of the save in their order; the first that fails, or none.
    std::optional<VariantFault> check(const VariantHeader &header, const ItemRecord &record) const;
    // Runs check() and writes the list and the item row, in one transaction (runSave(),
    // joining an open one). A refusal writes nothing, also when another program gave an item
    // the same code or name at the same moment; it carries the fault's caption. A database
    // failure is rolled back and returned with its message. The list itself stays as it is.
    SaveResult save(const Session &session, const VariantHeader &header, const ItemRecord &record) const;

private:
    // The statements of save(), inside its transaction.
    void write(const VariantHeader &header, const ItemRecord &record) const;

    Scope m_scope = Scope::NotLoaded;
    QString m_rowRecalc;
};

// The grid's view of a working list; the cells the user may correct are editable.
class VariantListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { No, Kode, Nama, Satuan, IsiQty, HargaBeli, HargaJual, QtyMin, QtyMax, Markup, Margin, Laba, ColumnCount };

    explicit VariantListModel(VariantList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // After the list changed as a whole.
    void reload();

Q_SIGNALS:
    // A figure written into a cell was not taken (no figure, beyond the range, below zero).
    void entryRefused(const QString &why);

private:
    VariantList &m_list;
};
