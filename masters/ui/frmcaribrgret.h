#pragma once
// "Data Barang" of a return: the serial-numbered units a supplier return ("Retur Beli":
// units in stock) or a customer return ("Retur Jual": units sold and not yet returned) may
// take, found by code, name or serial, or by the purchase or sale date of a period node.

#include "masters/core/serialunits.h"

#include <QDialog>

class QSqlQueryModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TRadioGroup;
class TSadrimoEdit;

class TfrmCariBrgRET : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SearchMode MEMBER SearchMode)
public:
    explicit TfrmCariBrgRET(QWidget *parent = nullptr);

    int SearchMode = 0;
    TRadioGroup *rg1;
    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    TSadrimoEdit *edtNoSeri;
    QTableView *grd1;
    QSqlQueryModel *qryUnits;
    QTreeWidget *tv1;

    serial::ReturnKind kind() const;
    // The list the caller starts from: every unit the return kind may take.
    void openAll();
    // The chosen unit, as the caller reads it.
    QSqlRecord selectedRecord() const;

public Q_SLOTS:
    void search(serial::ReturnBox box);
    void tv1Change(QTreeWidgetItem *node);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTree();
};
