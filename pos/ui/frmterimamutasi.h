#pragma once
// "Penerimaan Mutasi": the transfers the online database holds for this store on one day, the
// lines of one of them (or lines typed by hand) in a work grid, and their save as a receipt
// (pos/core/transferreceipt.h). The tab "Riwayat Penerimaan Mutasi" holds the delivery
// history; "Cek Barang  Baru" opens the window that applies received lines.

#include "pos/core/transferreceipt.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

class TfrmTmbBrgKlrProduksi_G : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTmbBrgKlrProduksi_G(QWidget *parent = nullptr);

    enum Column { ColKode, ColNama, ColQty, ColSatuan, ColNo, ColStok, ColBeli, ColJual, ColumnCount };

    QTabWidget *pgc;
    QTableWidget *grdServer;   // the server's transfers
    QMenu *pmServer;
    QAction *Refresh;
    QAction *TampilkanDataMutasi;
    QLineEdit *edtNota;
    QComboBox *cbGudang;
    QDateEdit *dtpTanggal;
    QLineEdit *edtTruck;
    QLineEdit *edtSopir;
    QTableWidget *grid;
    QLabel *pnlMerah;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    QPushButton *btnCekBarang;
    QWidget *tsRiwayat;

    // The work grid's lines (its last row is the blank entry row).
    const QList<transferreceipt::Line> &lines() const { return m_lines; }
    // The transfer whose lines are in the grid, if any.
    std::optional<qint64> loadedTransfer() const { return m_loaded; }

public Q_SLOTS:
    void ResetReceipt();
    void RefreshClick();
    void TampilkanDataMutasiClick();
    void btnSimpanClick();
    void btnBatalClick();
    void btnCekBarangClick();
    // Takes the code typed or picked in `row`.
    void enterCode(int row, const QString &code);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_fitted = false;
    void fillGrid();
    void cellChanged(int row, int column);
    int warehouse() const;
    QList<transferreceipt::Line> m_lines;
    std::optional<qint64> m_loaded;
    bool m_filling = false;
};
