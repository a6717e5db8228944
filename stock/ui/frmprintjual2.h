#pragma once
// The stock card print: one item, a date range, and the card with its opening balance and
// running balance in the preview. The item list opens it with its current item chosen.

#include "shell/ui/frmprintgl.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class TRadioGroup;

class TfrmPrintJual2 : public TfrmPrintGL {
    Q_OBJECT
    // The chosen item's id (the item box's key); 0 when none is chosen.
    Q_PROPERTY(int IdBarang READ itemId WRITE setItemId)
public:
    explicit TfrmPrintJual2(QWidget *parent = nullptr);

    QLabel *lblBarang;
    QComboBox *dblkcbb1;    // the item box
    QPushButton *btnCari;
    QCheckBox *chkSemua;    // not used by the card; its opener hides it
    QDateEdit *dtp1;        // "Dari Tanggal"
    QDateEdit *dtp2;        // "Sampai Tanggal"
    TRadioGroup *rgLokasi;  // hidden: every stock-card row is written for the third location

    int itemId() const;
    void setItemId(int idbarang);
    int location() const;

    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;
    void btnCariClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillItems();
    int m_presetItem = 0;
};
