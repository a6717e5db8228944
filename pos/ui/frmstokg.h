#pragma once
// "Sinkroninasi Barang Gudang ke Toko Cabang": received transfer lines applied to this store
// (pos/core/transferapply.h): the new codes made items, the known lines into stock, and zero
// stock rows for items without any.

#include "shell/core/saveresult.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Tfrmstok_G : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmstok_G(QWidget *parent = nullptr);

    QComboBox *cbGudang;
    QTabWidget *pgc;
    QTableWidget *grdBaru;
    QTableWidget *grdLama;
    QTableWidget *grdStokAwal;
    QPushButton *btnProses;
    QPushButton *btnSimpanBaru;
    QPushButton *btnSimpanStok;
    QPushButton *btnCekStokAwal;
    QPushButton *btnSaldoAwal;

public Q_SLOTS:
    void btnProsesClick();
    void btnSimpanBaruClick();
    void btnSimpanStokClick();
    void btnCekStokAwalClick();
    void btnSaldoAwalClick();

private:
    int warehouse() const;
    // Tells a run's result; true when it saved.
    bool told(const SaveResult &r);
};
