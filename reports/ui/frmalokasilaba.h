#pragma once
// The owners' shares of the year's result: pick a capital account, see its share of the total
// capital, add it to the list; the list with its total and a pie of the shares; the print of
// the changes in equity per owner.

#include "shell/core/money.h"
#include "shell/ui/frmtambahmaster.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPieSeries;
class QSpinBox;
class QTableWidget;

class TfrmTambahMasterAlokasi : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterAlokasi(QWidget *parent = nullptr);

    QSpinBox *editGLYear;
    QComboBox *dblkcbb6;    // capital accounts
    QLineEdit *edtKredit;   // "Jumlah Modal "
    QLineEdit *edtModal;    // "Total Modal"
    QLineEdit *edtDebet;    // "Total Laba"
    QLineEdit *cPersen2;    // "Persentase", computed
    QPushButton *btn8;      // "Hapus"
    QPushButton *btn7;      // "Tambahkan"
    QPushButton *btn1;      // "Print Perubahan Modal"
    QTableWidget *grd3;
    QLabel *lblJumlahPersen;   // the footer of "Persentase"
    QChartView *chart;

    double percent() const { return m_percent; }

public Q_SLOTS:
    void dblkcbb6Click();
    void btn7Click();
    void btn8Click();
    void btn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void showPercent(double value);
    Money m_totalCapital;
    double m_percent = 0;
    QPieSeries *m_pie;
};
