#pragma once
// The stock count window: one rack of one warehouse counted item by item; the save sets each
// counted item's stock to its count.

#include "stock/core/stockcount.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmTmbBrgKlrProduksi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTmbBrgKlrProduksi(QWidget *parent = nullptr);

    enum Column { ColNo, ColKode, ColNama, ColStok, ColCount, ColSatuan, ColJenis, ColumnCount };
    static constexpr int BlankRows = 15;

    QComboBox *cbGudang;
    QLineEdit *edtNamaRak;
    QDateEdit *dtpTanggal;
    QLabel *lblJam;
    QTableWidget *grid;
    QLabel *pnlMerah;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    QPushButton *btnKeluar;

    // The grid's rows as the save takes them.
    stock::StockCount currentCount() const;

public Q_SLOTS:
    void Reset();
    void btnSimpanClick();
    void btnBatalClick();
    // Takes the code typed or picked in `row`.
    void enterCode(int row, const QString &code);
    // The item search over the chosen warehouse, for `row`.
    void searchItem(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellChanged(int row, int column);
    void countChanged(int row);
    int rowOfItem(int idbarang, int except) const;
    void setCell(int row, int column, const QString &text, bool editable);
    void clearRow(int row);
    int warehouse() const;
    bool m_filling = false;
};
