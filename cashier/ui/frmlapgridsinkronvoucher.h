#pragma once
// The customer voucher list: the voucher table with its figures, sorting by a column title,
// the tier calculation, the two print-outs, and clearing or emptying the table for a new
// period. Docked in the voucher window's tab "Proses Hitung Voucher".

#include "shell/core/saveresult.h"

#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMInventory;
struct Session;

class TfrmLapGridSinkronVoucher : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLapGridSinkronVoucher(QWidget *parent = nullptr);

    QLabel *lblHeader;
    QPushButton *dxButton1, *dxButton6, *dxButton7, *dxButton4, *dxButton5, *dxButton8;
    QTableView *grd1;
    QSqlQueryModel *qryMaster;
    QLabel *lblFooter;   // the footer of the first column
    QMenu *pmGrid;
    QAction *P3, *CopyToClipboard2, *mniP1;

    // The column the list is sorted by ("" in stored order) and the direction.
    QString sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

public Q_SLOTS:
    void dxButton1Click();   // "Tampilkan"
    void dxButton4Click();   // "Hitung Voucher"
    void dxButton5Click();   // "Print Voucher"
    void dxButton6Click();   // "Clear Data"
    void dxButton7Click();   // "Hapus Data "
    void dxButton8Click();   // "Print Data"
    void grd1TitleClick(int section);
    void P3Click();
    void CopyToClipboard2Click();
    void mniP1Click();       // "Print Pelanggan"

private:
    bool openList(const QString &column, bool descending);
    void qryMasterAfterOpen();
    void print(const QString &templateName);
    // Checks the operator's right, asks `question` and runs `work`; true when it was done.
    bool runGuarded(const QString &question, const std::function<SaveResult(TDMInventory &, const Session &)> &work);
    QString m_sortColumn;
    bool m_descending = false;
    bool m_loaded = false;
    QString m_template;   // the template of the last print-out
};
