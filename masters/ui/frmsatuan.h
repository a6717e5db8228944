#pragma once
// The price-variant picker (caption "Varian Harga"): the price rows of one item, from which
// the cashier picks the row a basket line is sold at.
//
// The opener sets ItemId and ItemCode, calls Load() (the view "Grouping Kode") and exec();
// on Accepted it reads selectedCode(), selectedItemId(), selectedPriceId(), selectedName().

#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmSatuan : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ItemId MEMBER ItemId)
    Q_PROPERTY(QString ItemCode MEMBER ItemCode)
public:
    explicit TfrmSatuan(QWidget *parent = nullptr);

    int ItemId = 0;
    QString ItemCode;

    QGroupBox *rg1;
    QButtonGroup *rg1Buttons;
    QRadioButton *rbGroupingKode;
    QRadioButton *rbGroupingNama;
    QRadioButton *rbSemua;
    QRadioButton *rbHargaBertingkat;
    QTableView *grd1;
    QPushButton *btnOK;
    ItemRowsModel *qrySatuan;

    // Loads the view "Grouping Kode".
    void Load();

    QSqlRecord selectedRecord() const;
    QString selectedCode() const;
    int selectedItemId() const;
    int selectedPriceId() const;
    QString selectedName() const;

public Q_SLOTS:
    // Shows the view of choice `index` of rg1 (0 "Grouping Kode" ... 3 "Harga Bertingkat").
    void rg1Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
