#pragma once
// The savings-type editor ("Tambah/Edit Jenis Simpanan") and the loan-type editor
// ("Tambah/Edit Jenis Pinjaman").

#include "cooperative/ui/typedialog.h"

class QLabel;
class TSadrimoCurrencyEdit;
class QSpinBox;
class TRadioGroup;

class TfrmTambahMasterJnsSimpanan : public CoopTypeDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterJnsSimpanan(QWidget *parent = nullptr);

    TSadrimoCurrencyEdit *edtPeridoe;   // the rate
    TRadioGroup *rg1;             // the kind; never chosen by the user
    TSadrimoEdit *edtformat;
    QLabel *lblNomor;             // the number the prefix gives

    // Loads a type with its kind ("Berjangka" offered for it).
    void fillFrom(const QSqlRecord &row) override;

public Q_SLOTS:
    void rg1Click();

protected:
    QVariantHash otherValues() const override;
    void showNumberPreview() override;
};

class TfrmTambahMasterJnsPinjaman : public CoopTypeDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterJnsPinjaman(QWidget *parent = nullptr);

    QSpinBox *edtPeriode;    // installments
    TRadioGroup *rg1;        // schedule kind
    QSpinBox *edtPeriode2;   // days per installment
    TSadrimoEdit *edtFormat;
    QLabel *lblNomor;

    void fillFrom(const QSqlRecord &row) override;

protected:
    QVariantHash otherValues() const override;
    void showNumberPreview() override;
};
