#pragma once
// The item dialog: one item added or edited with its codes, unit, purchase prices, four
// quantity tiers of selling prices (points, voucher and gift per tier), the "Grosir" and
// "Sales" level prices, promotion and grouping. The percent and price of a tier follow each
// other (PriceTyped tells which was typed last); profit, margin and savings follow the
// prices. The save checks the entry, then writes the item row, its tier rows, its
// promotion row and, when the tier-1 price changed, a price-label queue row, all in one
// transaction.
//
// Openers: OpenForAdd() or OpenForEdit(idbarang), then exec(). An add dialog stays open for
// the next item; an edit dialog closes after its save. The item list follows the dialog
// through the signals itemListRefresh(), codeFound() and editExistingRequested().

#include "shell/ui/frmtambahmaster.h"
#include "shell/core/money.h"

#include <QMargins>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ItemRowsModel;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;
struct Item;

namespace itempricing {
struct ItemEntry;
}

class TfrmTambahMasterBarang3 : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString CallerKind MEMBER CallerKind)
    Q_PROPERTY(QString ExtraFlagColumn MEMBER ExtraFlagColumn)
    Q_PROPERTY(QString ExtraFlagValue MEMBER ExtraFlagValue)
    Q_PROPERTY(int OnlineId MEMBER OnlineId)
    Q_PROPERTY(int PriceTyped MEMBER PriceTyped)
    Q_PROPERTY(int OperatorId MEMBER OperatorId)
public:
    explicit TfrmTambahMasterBarang3(QWidget *parent = nullptr);

    // Set by the opener.
    QString CallerKind;
    QString ExtraFlagColumn;
    QString ExtraFlagValue;
    Money OldPrice;
    int OnlineId = 0;
    // 1: the percent of a tier follows its price; 0: the price follows the percent.
    int PriceTyped = 0;
    // The operator written into the price-label queue: the logged-in operator at creation.
    int OperatorId = 0;

    // Add: caption, mode "Tambah", the caller and the board flag of new items, the code check shown.
    void OpenForAdd(const QString &callerKind = QStringLiteral("Master"),
                    const QString &extraFlagColumn = QStringLiteral(",tampil_resto"),
                    const QString &extraFlagValue = QStringLiteral("False"));
    // Edit: caption, mode "Edit", RecordId, OnlineId, OldPrice and every field from the item.
    bool OpenForEdit(int idbarang, const QString &callerKind = QStringLiteral("Master"));

    // Tab "Data".
    QTabWidget *PageControl1;
    QRadioButton *rbBarang;
    QRadioButton *rbJasa;
    TSadrimoEdit *edtKode;
    QLabel *lblJmlKode;
    QLabel *lblNama;
    TSadrimoEdit *edtNama;
    QLabel *lblJmlNama;
    QComboBox *cbb1;
    TSadrimoCurrencyEdit *cStokMin;
    TSadrimoEdit *edtkodeplu;
    TSadrimoCurrencyEdit *cHargaBeli;
    TSadrimoCurrencyEdit *cHargaPokok;
    TSadrimoCurrencyEdit *cHargaNetto;
    QComboBox *dblkcbbSupplier;
    QPushButton *btnCariSupplier;
    QPushButton *btnCekStok;
    QPushButton *btn7;   // "Stok Opname"
    // Code check.
    QGroupBox *grpCekKode;
    QCheckBox *chkCekKode;
    QPushButton *btnEditKode;
    // Calculator.
    QGroupBox *grpKalkulator;
    TSadrimoCurrencyEdit *cKalkTotalPpn;
    TSadrimoCurrencyEdit *cKalkTotal;
    TSadrimoCurrencyEdit *cKalkIsi;
    TSadrimoCurrencyEdit *cKalkPpn;
    TSadrimoCurrencyEdit *cKalkPerPcs;
    TSadrimoCurrencyEdit *cKalkPerPcsPpn;
    // Tab "Harga && Promosi": tiers 1 to 4 (index 0 to 3).
    QTabWidget *PageControl2;
    std::array<TSadrimoCurrencyEdit *, 4> cHargaJual, cMin, cMax, P, margin, cLaba, EsLaba, JmlPoint, NPoin, Voucher,
        cHemat, HR;
    std::array<TSadrimoEdit *, 4> Kethadiah;
    TSadrimoCurrencyEdit *cHrgpel1, *P5, *Margin5, *cLaba5;
    TSadrimoCurrencyEdit *cHrgpel2, *P6, *Margin6, *cLaba6;
    TSadrimoCurrencyEdit *cdiskon;
    TSadrimoCurrencyEdit *cdiskonrp;
    QComboBox *cbb2;
    QCheckBox *chk3;
    QPlainTextEdit *mmo1;
    TSadrimoCurrencyEdit *cPPnpct;
    TSadrimoCurrencyEdit *cPPnrp;
    QCheckBox *chk1;
    QCheckBox *chk2;
    QCheckBox *chk4;
    // Tab "Grouping".
    QComboBox *dblkcbbKategori;
    QPushButton *btnCariKategori;
    QMenu *pmKategori;
    QComboBox *dblkcbb1;
    QComboBox *dblkcbb2;
    QPushButton *btnTambahDepartemen;
    QComboBox *dblkcbb3;
    QTableView *grdKategori;
    QTableView *grdSubKategori;
    ItemRowsModel *qryKategori;
    ItemRowsModel *qrySubKategori;
    QMenu *pmSubKategori;

    // The id chosen in a lookup, 0 when none.
    static int lookupId(const QComboBox *lookup);
    // Chooses the row of `id` in a lookup (none when absent).
    static void chooseId(QComboBox *lookup, int id);

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void btnCariSupplierClick();
    void btnCariKategoriClick();
    void btnTambahDepartemenClick();
    void btnEditKodeClick();
    void btnCekStokClick();
    // Opens a new stock count modally.
    void btn7Click();
    void SubKategoriTambahClick();
    void SubKategoriEditClick();
    void SubKategoriRefreshAllClick();
    // (Re)opens the supplier, category, division and department lists; choices are kept.
    void OpenLookups();

Q_SIGNALS:
    // After the duplicate checks of a save (passed or not) of a dialog opened by the item
    // list: the list shows the items whose code (or, for a refused name, name) contains `text`.
    void itemListRefresh(const QString &text, bool byName);
    // The code check found the code typed for a new item.
    void codeFound(const QString &code);
    // "EDIT >>": edit the item the code check found.
    void editExistingRequested();

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Price sets: 0 to 3 the tiers, 4 "Harga Grosir", 5 "Harga Sales".
    struct PriceSet {
        TSadrimoCurrencyEdit *price;
        TSadrimoCurrencyEdit *percent;
        TSadrimoCurrencyEdit *margin;
        TSadrimoCurrencyEdit *profit;
    };
    std::array<PriceSet, 6> priceSets() const;

    void buildDataTab(QWidget *page);
    void buildPriceTab(QWidget *page);
    // The two customer levels beside the four tiers; where the screen is too narrow for six
    // price columns beside the data column, below the tiers, with tighter gaps.
    void arrange(bool narrow);
    struct LevelCell {
        QWidget *widget;
        int row;    // its row beside the tiers; below them, that many rows after the tiers' last
        int level;  // 1 or 2; 0 for a figure's caption, shown only below the tiers
    };
    QGridLayout *m_priceGrid = nullptr;
    QList<LevelCell> m_levelCells;
    int m_tierRows = 0;
    QMargins m_pageMargins;
    void buildGroupingTab(QWidget *page);
    void connectRules();

    void percentChanged(int set);
    void priceChanged(int set);
    void purchaseChanged();
    void costChanged();
    void maxQtyChanged(int tier);
    // The Min Qty of tier index `tier` (1 to 3) from its own and the previous Maks Qty.
    void showMinQty(int tier);
    // Profit and margin of a price set from its price and the average cost.
    void showProfit(const PriceSet &set);
    void refreshFigures(int changedTier);
    void calculatorChanged();
    bool checkMaxOrder(int tier);
    bool m_checkingOrder = false;
    void codeCheck();
    void kindChanged();
    void categoryChanged();
    void fillSubCategories(int idkategori, bool all);

    itempricing::ItemEntry readEntry() const;
    Item readItem() const;
    void loadItem(const Item &item);
    void clearQuietly();
    // Runs a registered picker and returns the id it chose (0 when cancelled or absent).
    int pickWith(const QString &className, const QString &searchKind);
    // Runs a registered add/edit dialog of the grouping tables; true when it saved something.
    bool runGroupingDialog(const QString &className, const QString &mode, const QString &caption,
                           const QString &recordId, const QString &code, const QString &name);

    bool m_quiet = false;
};
