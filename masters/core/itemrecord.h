#pragma once
// The item record: one row of G5_barang with its price rows in G5_hjual, its promotion text
// in G5_barangpromo and the unit names of G5_ezko_bremo. Every screen reads and writes items
// through this class, so the meaning of the columns lives in one place:
//
// - `hpokok` is the last purchase price of one base unit, `hbelippn` the purchase price
//   including tax (the item dialog and the variant editor store the last purchase price
//   there), `hbeli` the average cost;
// - `hjual` = `hjual2` = the price of tier 1 of the base unit; `hjualplga` is the "Grosir"
//   customer level, `hjualplgb` the "Sales" level, both independent of the tiers;
// - a price row with `isi_satuan` = 1 and the item's own code is a tier row (`nourut` 1 to 4,
//   quantity range `jumlah1`..`jumlah2`); a row with `isi_satuan` > 1 is a unit variant with a
//   code, unit and price of its own.
//
// Writers throw schema::DbError and join the caller's transaction; the caller runs a whole
// save in one TDMInventory::transaction(), so a failure leaves the stored item as it was.

#include "masters/core/itempricing.h"

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

class TDMInventory;
struct Session;
namespace schema {
struct UniqueKey;
}

// The columns of G5_barang, named as the table names them.
struct Item {
    int idbarang = 0;
    QString kode;
    QString namabarang;
    QString kodeplu;
    QString satuan = QStringLiteral("Pcs");
    QString jenis = QStringLiteral("Barang");
    QString non_cukai_ppn = QStringLiteral("PPn");
    QDate tglinputbrg;
    int stokmin = 0;
    Money hpokok;        // last purchase price
    Money hbeli;         // average cost
    Money hbelippn;      // purchase price including tax
    Money hjual;         // tier-1 price
    Money hjual2;        // always equal to hjual
    Money hjualplga;     // "Grosir" level
    Money hjualplgb;     // "Sales" level
    double diskonpromo = 0;
    Money diskonpromorp;
    double ppnpct = 0;
    Money ppnrp;
    int idsupplierutama = 0;
    int idkategori = 0;
    int iddivisi = 0;
    int iddepartemen = 0;
    int idsubkategori = 0;
    bool suspend = false;
    bool konsi = false;
    bool pecah = false;
    bool pecahtidakaktif = false;
    bool pkp = true;
    bool noseri = false;
    bool variasi = false;
    bool tampil_resto = false;
    bool tampil_bengkel = false;
    bool tampil_salon = false;
    bool promo_supplier = false;
    int promo_idsup = 0;
    bool promo_item = false;
    int id_online = 0;
    double kemasan_qty_total = 0;

    bool isService() const { return jenis == QLatin1String("Jasa"); }
    static Item fromRecord(const QSqlRecord &r);
};

// A row of G5_hjual (or of G5_ezko_bremo, which has the same layout), with the item values
// that the cashier's code lookup adds to it.
struct PriceRow {
    int idhargajual = 0;
    int idbarang = 0;
    QString kode;
    QString namabarang;
    QString satuan;
    double isi_satuan = 1;
    int nourut = 0;
    int jumlah1 = 0;
    int jumlah2 = 0;
    Money hargajual1;
    double markup = 0;
    int point = 0;
    Money nilaipoint;
    Money voucher;
    QString hadiah;
    Money hbeli;
    Money hbelippn;
    Money hpokok;
    Money hjual;
    Money hjual2;
    Money hjualplga;
    Money hjualplgb;
    int id_online = 0;
    QString jenis;
    int promo_idsup = 0;
    bool suspend = false;
    bool noseri = false;
    QString garansi;
    double diskonpromo = 0;
    Money diskonpromorp;
    // Of the item (code lookup only): `hjual2` as the reference price, the stock on hand and
    // the item's supplier promotion.
    Money hargahemat;
    double kemasan_qty_total = 0;
    int promo_idsup2 = 0;

    bool isTier() const { return isi_satuan == 1.0; }
    static PriceRow fromRecord(const QSqlRecord &r);
};

// What another item already holds, refusing a save of the item dialog or the variant editor.
enum class ItemTaken { Code, Name };
// "Kode Barang sudah ada", "Nama Barang sudah ada".
QString itemTakenMessage(ItemTaken taken);
// The refusal of a taken code or name, on the box that holds it ("edtKode", "edtNama").
SaveResult itemTakenRefusal(ItemTaken taken);

// A save of the item dialog: a new item (`item.idbarang` 0) with its tier rows and promotion
// text, or the edit of a stored one.
struct ItemSave {
    Item item;
    QList<itempricing::TierRow> tiers;
    QString promo;           // a new item keeps a text only when there is one
    int onlineId = 0;
    // New items: the board flag an opener asks for (see ItemRecord::insertItem()).
    QString extraFlagColumn;
    bool extraFlagValue = false;
    // Edits: a changed tier-1 price queues a price label of the operator, dated `day`.
    Money oldPrice;
    int operatorId = 0;
    QDate day;
};

// The lookups of the item dialog.
enum class ItemLookup { Suppliers, Categories, Divisions, Departments };

// The views of the price-variant picker.
enum class PickerView {
    GroupByCode = 0,  // "Grouping Kode": one row per code
    GroupByName = 1,  // "Grouping Nama": one row per name
    All = 2,          // "Semua": every row, by code, then as written
    Tiers = 3,        // "Harga Bertingkat": the rows of one code, as written
};

class ItemRecord {
public:
    // The program's data module unless another is given.
    ItemRecord();
    explicit ItemRecord(TDMInventory &dm) : m_dm(&dm) {}

    // --- Reading ----------------------------------------------------------------------------
    std::optional<Item> item(int idbarang) const;
    // The item whose code is exactly `kode`.
    std::optional<Item> itemByCode(const QString &kode) const;
    // The tier rows the item dialog loads by position: isi_satuan = 1 and the item's code,
    // ordered by `nourut`.
    QList<PriceRow> tierRows(int idbarang, const QString &kode) const;
    // The unit-variant rows (isi_satuan > 1), highest price first.
    QList<PriceRow> variantRows(int idbarang) const;
    // Every price row of the item, highest price first.
    QList<PriceRow> priceRows(int idbarang) const;
    // The promotion text ("" when the item has none).
    QString promoText(int idbarang) const;

    // Whether another item holds this code (name), compared in lower case. An item being
    // edited (`ownId`) keeps its code even if another item shares it: the code is refused
    // only when no item holding it is the item itself.
    bool codeTaken(const QString &kode, int ownId = 0) const;
    bool nameTaken(const QString &namabarang, int ownId = 0) const;
    // Both, code first.
    std::optional<ItemTaken> taken(const QString &kode, const QString &namabarang, int ownId = 0) const;
    // What a unique key of G5_barang that refused a write guards, if it is the code or name.
    static std::optional<ItemTaken> takenBy(const schema::UniqueKey &key);
    // Whether a price row of another item than `ownId` is found under this code (lower case).
    bool priceCodeTakenByOther(const QString &kode, int ownId) const;

    // --- Lookups of the cashier and the purchase forms ------------------------------------
    // The price rows found under a code, ordered by `nourut`, with the item's reference
    // price, stock on hand and supplier promotion.
    QList<PriceRow> priceRowsByCode(const QString &kode) const;
    // Number of units (distinct `satuan`) under a code.
    int unitCountByCode(const QString &kode) const;
    // The row of an item's code and unit whose quantity range holds `quantity`.
    std::optional<PriceRow> bandRow(int idbarang, const QString &kode, const QString &satuan, double quantity) const;
    // The rows of the price-variant picker; `kode` is used by PickerView::Tiers.
    QList<QSqlRecord> pickerRows(int idbarang, PickerView view, const QString &kode = QString()) const;
    // The unit names of G5_ezko_bremo: its rows with idbarang 0, one per `satuan`.
    QList<PriceRow> unitNames() const;

    // --- Choices of the item dialog -----------------------------------------------------------
    // The rows of a lookup by name, the key in the first column (suppliers with `nama` and
    // `kode`, categories with `namakategori` and `kdkat`, `namadivisi`, `namadepartemen`).
    QList<QSqlRecord> lookupRows(ItemLookup lookup) const;
    // The sub-categories of a category, or all of them, by name: key first, then
    // `namasubkategori`, `kdsub`, `idkategori`.
    QList<QSqlRecord> subCategoryRows(int idkategori, bool all) const;

    // --- Writing (inside the caller's transaction) ------------------------------------------
    // Inserts the item row; `extraFlagColumn` names one board column (tampil_resto,
    // tampil_bengkel, tampil_salon) set to `extraFlagValue`, any other name is ignored.
    // Returns the new idbarang.
    int insertItem(const Item &item, const QString &extraFlagColumn = QString(), bool extraFlagValue = false) const;
    // Updates the columns the item dialog edits.
    void updateItem(const Item &item) const;
    // Inserts the tier rows of `item`; tier 1's row gets `firstOnlineId`, the others
    // `otherOnlineId` (null when not given).
    void insertTierRows(const Item &item, const QList<itempricing::TierRow> &rows, int firstOnlineId,
                        std::optional<int> otherOnlineId) const;
    // Deletes the item's tier rows (isi_satuan = 1); variant rows stay.
    void deleteTierRows(int idbarang) const;
    // Inserts a price row (the columns the item dialog and the variant editor write; an empty
    // `jenis` stays null, and so does `id_online` without `withOnlineId`). Returns its key.
    int insertPriceRow(const PriceRow &row, bool withOnlineId = true) const;
    // Sets the promotion text: afterwards the item has exactly one promotion row.
    void replacePromo(int idbarang, const QString &text) const;
    // Queues a price label of a changed price (G5_barangcetak).
    void queueLabel(int idbarang, Money oldPrice, Money newPrice, int operatorId, const QDate &day) const;

    // The save of the item dialog, as one transaction (runSave(), joining an open one): the
    // code and the name are checked inside it, so that an item another program stores at the
    // same moment is refused like one stored long before; a refusal writes nothing. The
    // result carries the item's key (a new item's from the database). A database failure,
    // also an edited item that is gone, is rolled back and returned with its message. A
    // changed price queues its label for the save's operator, or the session's when it names
    // none.
    SaveResult save(const Session &session, const ItemSave &save) const;

    // Deletes the item with its price rows and promotion row, as one save through the item's
    // door (refused for an operator without the item right, nothing deleted); refused as well
    // while a stock row or an open document names it (itemlist::referencedBy), and as gone
    // (references::GoneText) when another workstation deleted it meanwhile.
    SaveResult deleteItem(const Session &session, int idbarang) const;

    TDMInventory &dm() const { return *m_dm; }

private:
    // The statements of save(), inside its transaction.
    int write(const ItemSave &save) const;
    QList<PriceRow> priceRowsWhere(const QString &condition, const QVariantList &values, const QString &order) const;
    // Whether items hold `value` in `column`, compared as its case-ignoring key compares, and
    // none of them is `ownId`.
    bool takenAsKey(const QString &column, const QString &value, int ownId) const;

    TDMInventory *m_dm;
};
