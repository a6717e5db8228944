#pragma once
// "RETUR NO SERI - IMEI": one serial-numbered unit returned to its supplier ("Retur Beli",
// from the purchase return window) or by a customer ("Retur Jual", from the sales-return
// cashier). The opener sets the transaction (property Transaksi, 0 or 1) before showing;
// the dialog looks the unit up, shows its purchase and sale, and saves the return. After a
// save the unit is let go: "&Simpan" stays disabled until another unit is picked.

#include "purchasing/core/serialreturn.h"
#include "shell/ui/frmtambahmaster.h"

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TRadioGroup;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterBarangRET : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(int Transaksi READ transaksi WRITE setTransaksi)
public:
    explicit TfrmTambahMasterBarangRET(QWidget *parent = nullptr);

    // 0 "Retur Beli", 1 "Retur Jual": the caption, the transaction and the follow-up choices.
    int transaksi() const;
    void setTransaksi(int kind);
    // The unit taken over from the search (also for a caller that picked it itself).
    void takeUnit(qint64 nourut);
    const serialreturn::UnitInfo &unit() const { return m_unit; }

    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    TSadrimoEdit *edtImei;
    QPushButton *btnCariSupplier;
    TRadioGroup *rg1;
    QLabel *DigitalClock1;
    QDateEdit *dtpTanggal;
    QCalendarWidget *MonthCalendar1;
    QSpinBox *edtPeriode;
    QSpinBox *edtYear;
    TSadrimoEdit *edtNamaSupplier;
    QLabel *lblSupplier;
    TSadrimoCurrencyEdit *cHargaBeli;
    QLabel *lblTglBeli;
    TSadrimoEdit *edtNamaPelanggan;
    QLabel *lblPelanggan;
    TSadrimoCurrencyEdit *cHargaJual1;
    QLabel *lblTglJual;
    TRadioGroup *rg3;
    QPlainTextEdit *mmo1;

public Q_SLOTS:
    void btnCariSupplierClick();
    void dtpTanggalChange();
    void cHargaBeliChange();
    void btnSimpanClick() override;

protected:
    void FormShow() override;

private:
    void showParty(QLabel *details, TSadrimoEdit *name, serialreturn::UnitParty party, int id);

    serialreturn::UnitInfo m_unit;
};
