#pragma once
// The stock value grid: items with their stock over all warehouses and its cost and sale
// values under one of eight stock filters, the totals and their difference, and a popup
// leading to the stock count, its history, the damaged goods and the stock-on-hand snapshot.
// Without a frame it lives in a tab of the item list; the stock-on-hand variant is a modal
// window over every item.

#include "stock/core/stockgrid.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class TfrmLapGridPersediaan : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLapGridPersediaan(QWidget *parent = nullptr);

    QTableWidget *grdPersediaan;
    QLabel *lblJumlahData;
    QLabel *lblNilaiBeli;
    QLabel *lblNilaiJual;
    QFrame *pnlBawah;
    QPushButton *btnTampilkan;
    QButtonGroup *rgPersediaan;
    QLineEdit *edtSelisih;
    QLineEdit *edtPersen;
    QMenu *pmGrid;
    QAction *mniRefresh;
    QAction *mniPilihSemua;
    QAction *mniCopy;
    QAction *mniPenyesuaian;
    QAction *mniRiwayatPenyesuaian;
    QAction *mniBarangRusak;
    QAction *mniRiwayatBarangRusak;
    QAction *mniSimpanOnHand;
    QAction *mniRiwayatOnHand;
    QAction *mniSettingRak;

    stock::StockFilter filter() const;
    const stock::StockGrid &shown() const { return m_grid; }
    bool isLoaded() const { return m_loaded; }
    QString dayText() const { return m_dayText; }

public Q_SLOTS:
    void Tampilkan();
    void PilihSemua();
    void CopyToClipboard();
    void SimpanOnHand();
    void RiwayatOnHand();
    void Penyesuaian();
    void TitleClick(int column);

protected:
    // The stock-on-hand window: a modal window over every item, without the bottom bar and
    // without the last-purchase and last-sale dates.
    TfrmLapGridPersediaan(QWidget *parent, bool onHand);
    void showEvent(QShowEvent *event) override;

private:
    struct Column {
        QString field;
        QString title;
    };
    void build();
    // Reads and shows the rows; false (the grid as it was) when reading failed or was stopped.
    bool fill();
    QString cellText(const stock::StockGridRow &row, const QString &field) const;
    bool m_onHand = false;
    bool m_loaded = false;
    QList<Column> m_columns;
    stock::StockGrid m_grid;
    stock::StockGridOrder m_order;
    QString m_dayText;
};

class TfrmLapGridPersediaan_Onhand : public TfrmLapGridPersediaan {
    Q_OBJECT
public:
    explicit TfrmLapGridPersediaan_Onhand(QWidget *parent = nullptr) : TfrmLapGridPersediaan(parent, true) {}
};
