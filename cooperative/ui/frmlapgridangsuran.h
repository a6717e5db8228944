#pragma once
// "Riwayat Angsuran": the installment payments of every loan paid within a period, chosen
// with the dates, "Hari ini", "Bulan ini" or the period tree, whose years run from the first
// payment to the last (and the current year). The loan list docks it on its page
// "Riwayat Angsuran"; the grid stays empty until "Preview".

#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSqlQueryModel;
class QTableView;
class QTreeWidget;

class TfrmLapGridAngsuran : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLapGridAngsuran(QWidget *parent = nullptr);

    QLabel *lblJudul;
    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;          // "Hari ini"
    QRadioButton *rb2;          // "Bulan ini"
    QPushButton *btnSimpan;     // "Preview"
    QTreeWidget *tv1;
    QSqlQueryModel *qry1;
    QTableView *grd1;
    QMenu *pm1;
    QAction *mniPilihSemua;
    QAction *mniCopy;

public Q_SLOTS:
    void FormShow();
    void tv1Change();
    void rb1Click();
    void rb2Click();
    void btnSimpanClick();
    void PilihSemuaClick();
    void CopyToClipboardClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSortFilterProxyModel *m_sorted;
    bool m_shown = false;
};
