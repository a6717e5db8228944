#pragma once
// The item list ("Barang"): goods and services narrowed by a group row (division,
// department, category, sub-category or supplier), a grouping, a price relation, a day,
// a code or a name; the stock of the current item per warehouse; the item's flags; the
// item, variant and serial dialogs; the price-label queue and print; copy to the clipboard;
// and the hidden "Setting Awal" sends to the online database. The statements come from
// itemlist; this window only reads its controls and shows what they return.

#include "masters/core/itemflags.h"
#include "masters/core/itemlist.h"

#include "shell/ui/frmmaster.h"

class QLabel;
class QLineEdit;
class QSplitter;
class QTableWidget;
class TRadioGroup;
class TSadrimoEdit;
class TfrmAbjad;
class TfrmTambahMasterBarang3;

class TfrmMasterBarang : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterBarang(QWidget *parent = nullptr);

    // Group panel.
    TRadioGroup *rg3;
    QTableView *MDBGrid2;
    QSqlQueryModel *qryGroup;
    QLineEdit *edtCari;
    // Item panel.
    TSadrimoEdit *edtkode;
    TSadrimoEdit *edtNama;
    TRadioGroup *rg1;
    QTabWidget *PageControl2;
    TRadioGroup *rg2;
    TRadioGroup *rg5;
    TRadioGroup *rg4;
    TfrmAbjad *frmAbjad;
    QPushButton *btnPromoPerBarang;
    QPushButton *btnPromoMulti;
    QPushButton *btnPointNota;
    QLabel *lblJmlItem;
    QTableWidget *MDBGrid1;
    QPushButton *btnHargaBerubah;
    QPushButton *btnKirimLabel;
    // Popup items beyond the base list's.
    QAction *TambahVarian;
    QAction *PrintLabel;
    QAction *mniKartuStok;
    QAction *Aktif;
    QAction *konsi;
    QAction *seri;
    QAction *PilihSemua;
    QAction *CopyToClipboard;
    QAction *CekNoSeri;
    QMenu *SettingAwal;
    QAction *TransferBarang;
    QAction *TransferHarga;
    QAction *UpdateSupKat;

    itemlist::State state() const;
    itemlist::GroupKind groupKind() const;
    itemlist::Grouping groupingChoice() const;
    // The text "Copy To Clipboard" puts there for the selected rows.
    QString clipboardText() const;
    // The idbarang of every listed row, in list order.
    QList<qint64> listedItems() const;

public Q_SLOTS:
    void FormActivate() override;
    // Runs again what the list shows (the current statement).
    void RefreshClick() override;
    void rg3Click();
    void edtCariChange();
    void MDBGrid2TitleClick(int column);
    void groupRowChanged();
    void rg2Click();
    void rg4Click();
    void rg1Click();
    void edtkodeEnter();
    void edtNamaEnter();
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override;
    void PrintClick() override;
    void mniKartuStokClick();
    void TambahVarianClick();
    void AktifClick();
    void konsiClick();
    void seriClick();
    void PilihSemuaClick();
    void CopyToClipboardClick();
    void CekNoSeriClick();
    void btnKirimLabelClick();
    void btnHargaBerubahClick();
    void btnPromoMultiClick();
    void btnPointNotaClick();
    void TransferBarangClick();
    void TransferHargaClick();
    void UpdateSupKatClick();
    // The calendar's day: the items whose price changed on it.
    void showPriceChanges(const QDate &day);
    // The letter strip: the items whose name starts with the letter.
    void showStartingWith(QChar letter);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void grd1TitleClick(int column) override;

private:
    // The item grid's columns to its width: the name takes what the others leave.
    void fitItemColumns();
    void showRows(const BoundStatement &statement);
    void refreshStock();
    void popupShowing();
    void toggle(itemflags::Flag flag);
    // The list follows the item dialog's checks and its "EDIT >>".
    void followItemDialog(TfrmTambahMasterBarang3 &dialog);
    QSqlRecord currentRecord() const;
    QVariant groupId() const;
    enum class Send { Items, Tiers, SupplierCategory };
    void sendOnline(Send what);

    class RowDelegate;
    RowDelegate *m_rowDelegate = nullptr;
    bool m_noStockRefresh = false;
    bool m_groupDescending = false;
};
