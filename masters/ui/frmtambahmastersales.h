#pragma once
// The add/edit dialog of an employee (captions "Tambah Master Karyawan", "Edit Master
// Karyawan"): the text boxes with their counting labels, date of birth, gender, salary and
// allowances, and the photo taken through the photo dialog ("Browe Foto") into a white
// 150 x 200 frame.
//
// The save is one call of the employee logic: the row, its photo and the audit record in one
// transaction. A refused or failed save keeps the dialog open with what was typed. After a
// save a "Tambah" dialog clears its boxes and the photo for the next employee; an "Edit"
// dialog closes. The opener connects relistRequested() to show the employees with the
// saved (or the refused, taken) code.

#include "masters/core/employeelogic.h"
#include "masters/ui/masterdialog.h"

#include <QHash>

class QDateEdit;
class QLabel;
class TRadioGroup;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterSales : public MasterDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSales(QWidget *parent = nullptr);

    TSadrimoEdit *edtkarya;
    QDateEdit *dtpTgl_lahir;
    TRadioGroup *rgJenisKelamin;
    QLabel *imgFoto;
    QPushButton *btnFoto;

    TSadrimoEdit *box(const QString &name) const { return m_boxes.value(name); }
    QLabel *boxLabel(const QString &name) const { return m_labels.value(name); }
    TSadrimoCurrencyEdit *amount(const QString &name) const { return m_amounts.value(name); }

    // Loads the employee being edited: its key becomes RecordId, its code OldCode.
    Q_INVOKABLE void fillFrom(const QSqlRecord &row);
    // The photo the dialog holds; a null image for none.
    QImage photo() const { return m_photo; }
    void setPhoto(const QImage &image);
    // What the dialog holds now.
    employee::Employee value() const;

public Q_SLOTS:
    void btnSimpanClick() override;
    // "Browe Foto": the photo dialog; its picture fitted into the frame on OK.
    void btnFotoClick();

Q_SIGNALS:
    void relistRequested(const QString &code);

private:
    QHash<QString, TSadrimoEdit *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, TSadrimoCurrencyEdit *> m_amounts;
    QImage m_photo;
};
