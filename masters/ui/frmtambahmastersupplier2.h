#pragma once
// The supplier promotion window (caption "Promo Supplier"): the promotions with the items
// marked for the current one's supplier, the terms of the supplier's promotion ("Minimal
// Belanja", "Nilai Hadiah", "Keterangan Hadiah") and its save, which replaces the supplier's
// promotions in one transaction; "Hapus Promo" removes a promotion and its item marks.
//
// The supplier list opens it in mode "Edit" for its current supplier (setSupplier); the item
// list opens it without a supplier, where a save is refused.

#include "masters/ui/masterdialog.h"

#include <QSqlRecord>

class QAction;
class QLabel;
class QMenu;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterSupplier2 : public MasterDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSupplier2(QWidget *parent = nullptr);

    // The supplier whose promotion is set: RecordId, OldCode and the supplier boxes, and the
    // terms of its promotion when it has one.
    void setSupplier(const QSqlRecord &supplier);

    // Supplier boxes (not shown).
    TSadrimoEdit *edtKode, *edtNama, *edtAlamat, *edtKota, *edtKodePos, *edtTelephone, *edtFax;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;   // "Utama": the terms
    QWidget *TabSheet2;   // "Promo Supplier"
    TSadrimoCurrencyEdit *cBelanjaMin;
    TSadrimoCurrencyEdit *cNilaiHadiah;
    TSadrimoEdit *edtKetHadiah;
    QTableView *grdPromo;
    QTableView *grdBarang;
    QSqlQueryModel *qryPromo;
    QSqlQueryModel *qryBarang;
    QLabel *lblTotalHjual;
    QLabel *lblTotalLaba;
    QMenu *pmPromo;
    QAction *SettingPromoBarang;
    QAction *HapusPromo;
    QAction *Refresh;

public Q_SLOTS:
    void btnSimpanClick() override;
    void RefreshClick();
    void SettingPromoBarangClick();
    void HapusPromoClick();
    void qryPromoAfterScroll();

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSqlRecord currentPromo() const;
    // The columns of both lists as wide as their titles and values, the names the rest.
    void fitGridColumns();
};
