#pragma once
// The design the four item search dialogs share (caption "Data Barang"): a code box and a
// name box, the "Per supplier" box, a grid over the dataset that the search mode fills, the
// keys, the colours of the settings file and the result read back by the caller.
//
// Calling protocol: create the dialog, set SearchMode and, by mode, WarehouseId, SupplierId,
// KonsiFilter1 ("True"/"False") and KonsiFilter2 (empty, or any text to restrict the
// purchase lists to the items of SupplierId; the text itself never reaches a statement);
// optionally open an initial list (openInitialList) or tick chk1; exec(); on Accepted read
// selectedId(), selectedCode(), selectedName() or any column through selectedRecord().
// Every list holds at most 77 rows; when the limit cut one, the caption says so.

#include "masters/core/itemsearch.h"

#include <QDialog>
#include <QSqlRecord>

class QCheckBox;
class QFrame;
class QTabWidget;
class QTableView;
class TSadrimoEdit;

class TfrmCariBrgBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SearchMode READ searchMode WRITE setSearchMode)
    Q_PROPERTY(int WarehouseId MEMBER WarehouseId)
    Q_PROPERTY(int SupplierId MEMBER SupplierId)
    Q_PROPERTY(QString KonsiFilter1 MEMBER KonsiFilter1)
    Q_PROPERTY(QString KonsiFilter2 MEMBER KonsiFilter2)
public:
    explicit TfrmCariBrgBase(QWidget *parent = nullptr);

    int WarehouseId = 0;
    int SupplierId = 0;
    QString KonsiFilter1 = QStringLiteral("False");
    QString KonsiFilter2;

    int searchMode() const { return m_mode; }
    // Also points the grid at the dataset of the mode (qryCariBeli for 1, else qryCariJual).
    void setSearchMode(int mode);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QFrame *pnlCari;
    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    QCheckBox *chk1;
    QTableView *grd1;
    ItemRowsModel *qryCariJual;
    ItemRowsModel *qryCariBeli;

    // The dataset of the current mode, which the grid shows.
    ItemRowsModel *modeDataset() const;
    // The caller's initial list, into the dataset of the mode.
    void openInitialList(itemsearch::InitialList list);
    // Any list of the caller (values bound), into the dataset of the mode.
    void openList(const itemsearch::Statement &statement);

    // The chosen row: the current row of the mode's dataset.
    QSqlRecord selectedRecord() const;
    int selectedId() const;
    QString selectedCode() const;
    QString selectedName() const;

    // The filters as the next search uses them.
    itemsearch::Filters filters() const;

public Q_SLOTS:
    // Enter in a box: the search of the mode with the box's text.
    void edtKodeSearch();
    void edtNamaSearch();

protected:
    // Fills `target` from a statement; a refused query is shown and leaves it closed.
    bool fill(ItemRowsModel *target, const itemsearch::Statement &statement);
    // After a dataset opened: the caption (see countedDataset()).
    virtual void datasetOpened(ItemRowsModel *dataset, const itemsearch::Result &result);
    // The dataset whose row count the caption shows (nullptr: the caption shows no count).
    virtual ItemRowsModel *countedDataset() const { return nullptr; }
    virtual itemsearch::WarehouseColumns warehouseColumns() const { return itemsearch::WarehouseColumns::Full; }
    // Sets the grid's columns for both datasets.
    void setGridColumns(const QList<ItemRowsModel::Column> &columns);
    // Rebuilds KonsiFilter2 from "Per supplier" before a purchase list.
    void takeSupplierBox();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void search(itemsearch::Box box, const QString &text);
    void applyColors();

    int m_mode = 0;
};
