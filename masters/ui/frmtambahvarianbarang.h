#pragma once
// The variant editor (caption "Varian Barang"): the price rows of one item in a working
// list, loaded as its unit variants ("Lihat Data Varian") or as all its rows ("Semua
// Data"), corrected in the grid and written back with the item's header prices in one
// transaction. A save before any load only adds the listed rows.
//
// The opener sets ItemId and OnlineId and fills the header (LoadItem() does it from the
// item row, as the item list opens it), then exec().

#include "masters/core/itemvariants.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahVarianBarang : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ItemId MEMBER ItemId)
    Q_PROPERTY(int OnlineId MEMBER OnlineId)
    Q_PROPERTY(int ReplaceScope READ replaceScope)
    Q_PROPERTY(QString RowRecalc READ rowRecalc)
    Q_PROPERTY(int PriceTyped MEMBER PriceTyped)
public:
    explicit TfrmTambahVarianBarang(QWidget *parent = nullptr);

    int ItemId = 0;
    int OnlineId = 0;
    int PriceTyped = 0;
    // 0 after "Semua Data" (and before any load), 1 after "Lihat Data Varian".
    int replaceScope() const { return m_list.scope() == VariantList::Scope::Variants ? 1 : 0; }
    QString rowRecalc() const { return m_list.rowRecalc(); }
    const VariantList &workList() const { return m_list; }

    // Header.
    QRadioButton *rbBarang;
    QRadioButton *rbJasa;
    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    QLabel *lblJmlKode;
    QLabel *lblJmlNama;
    QComboBox *cbb1;
    TSadrimoCurrencyEdit *cStokMin;
    QComboBox *cbb2;
    QCheckBox *chk3;
    QCheckBox *chk1;
    TSadrimoCurrencyEdit *cHargaBeli;
    TSadrimoCurrencyEdit *cHargaPokok;
    TSadrimoCurrencyEdit *cHargaJual1;
    // Hidden defaults of a new row and the header price's figures.
    TSadrimoCurrencyEdit *P1;
    TSadrimoCurrencyEdit *cMin1;
    TSadrimoCurrencyEdit *cMax1;
    TSadrimoCurrencyEdit *cLaba1;
    TSadrimoCurrencyEdit *margin1;
    // List.
    QTableView *grd1;
    VariantListModel *hjualtemp;
    QPushButton *btnTambah;
    QPushButton *btnHapus;
    QPushButton *btnLihatVarian;
    QPushButton *btnSemuaData;
    QPushButton *btnKali;
    QPushButton *btnBagi;
    QPushButton *btnSimpan;

    // Fills ItemId, OnlineId and the header from the item row.
    bool LoadItem(int idbarang);

public Q_SLOTS:
    void btnTambahClick();
    void btnHapusClick();
    void btnLihatVarianClick();
    void btnSemuaDataClick();
    void btnKaliClick();
    void btnBagiClick();
    void btnSimpanClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VariantHeader header() const;
    void load(bool allRows);
    void priceChanged();

    VariantList m_list;
};
