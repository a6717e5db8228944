#pragma once
// The stock reports of the main menu: "Nilai Aset Barang", "Persediaan Per Lokasi" and "Stok
// Di bawah Limit" share one dialog, chosen by the title the opener writes; the stock per main
// supplier is the same dialog with a supplier box in place of the category box. The opener
// shows the choices its report takes.

#include "shell/ui/frmprintgl.h"
#include "stock/core/stockreports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TRadioGroup;

class TfrmPrintBarang : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintBarang(QWidget *parent = nullptr);

    QLabel *lbl4;              // first box: "Kategori", "Lokasi" or "Supplier"
    QComboBox *dblkcbb1;
    QCheckBox *chkSemua;
    QLabel *lbl2;              // second box: the category of the stock per location
    QComboBox *dblkcbb2;
    QCheckBox *chk2;
    TRadioGroup *RadioGroup2;  // consignment
    TRadioGroup *RadioGroup1;  // stock
    TRadioGroup *rg1;          // tax
    QLabel *lbl3;
    QComboBox *cbbUrut;        // sort column

    // The report the title names; none for a title the dialog does not know.
    std::optional<stock::StockReport> report() const;
    // The choices as the report takes them.
    stock::StockReportOptions options() const;

    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;
    void chkSemuaClick();
    void chk2Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Fills the first box by the report.
    virtual void fillFirstBox();
    void fillBox(QComboBox *box, const QList<QSqlRecord> &rows);

private:
    QString m_ket;
};

class TfrmPrintBarangSup : public TfrmPrintBarang {
    Q_OBJECT
public:
    explicit TfrmPrintBarangSup(QWidget *parent = nullptr);

protected:
    void fillFirstBox() override;
};
