#pragma once
// "Cetak Label Barcode & Harga": items collected with a number of copies, then printed as
// price labels, written to "CetakBarcode.txt" for the outside label program, or stored in
// the price-label queue; the queue's unprinted changes can be loaded and the whole queue
// marked as printed. The grid and the copies are the window's own.

#include "masters/core/pricelabels.h"
#include "shell/ui/reportrenderer.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class TRadioGroup;

class TfrmBarcode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBarcode(QWidget *parent = nullptr);

    enum GridColumn { KdBarang, NamaBarang, Ball, Pc, Satuan, Jenis, IDBarang, No, ColumnCount };

    QTableWidget *GridJual;
    TRadioGroup *rg2;
    TRadioGroup *rg1;
    TRadioGroup *rg3;
    QPushButton *btnCari;
    QPushButton *btnCetak;
    QPushButton *btnHapusLayar;
    QPushButton *btnKirimFile;
    QPushButton *btnTampilkan;
    QPushButton *btnUbahStatus;
    QPushButton *btnSimpan;

    // The rows that hold an item, in grid order.
    QList<pricelabels::LabelLine> lines() const;
    // Enter in the code column: the item with exactly this code fills the row.
    void enterCode(int row, const QString &code);
    // An item picked in the search: a new row, or one more copy on the row that has it.
    void pickItem(qint64 idbarang);
    // Grid cleared to 20 blank rows, layout back to "Simpel".
    void clear();
    // The label report "Cetak" shows (empty unless the label kind is "Label Harga").
    reports::PreparedReport lastReport;

public Q_SLOTS:
    void btnCariClick();
    void btnCetakClick();
    void btnHapusLayarClick();
    void btnKirimFileClick();
    void btnTampilkanClick();
    void btnUbahStatusClick();
    void btnSimpanClick();
    void rg2Click();
    // Closing asks first ("Anda ingin keluar ?").
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRow(int row, const pricelabels::LabelLine &line);
    void renumber();
    bool m_filling = false;
};
