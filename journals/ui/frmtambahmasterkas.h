#pragma once
// The cashier expense entry: one row of the shop's cash book booked by hand on a cash pos
// category (journals::saveCashierExpense). The shift report opens it to add an expense
// ("Tambah", OpenedFrom and MarkKasir "Kasir", the date locked) and to change one of its rows
// ("Edit" with the row's values). It closes after every save that passed the checks.

#include "journals/core/cashierexpense.h"

#include "shell/ui/frmtambahmaster.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterKas : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString OpenedFrom MEMBER OpenedFrom)
    Q_PROPERTY(QString MarkKasir MEMBER MarkKasir)
    Q_PROPERTY(qlonglong EntryId MEMBER EntryId)
    Q_PROPERTY(int Category READ category WRITE setCategory)
    Q_PROPERTY(QString Keterangan READ keterangan WRITE setKeterangan)
    Q_PROPERTY(QDate Tanggal READ tanggal WRITE setTanggal)
    Q_PROPERTY(Money Jumlah READ jumlah WRITE setJumlah)
    Q_PROPERTY(bool DateLocked READ dateLocked WRITE setDateLocked)
    // The operator who books; 0: the logged-in one.
    Q_PROPERTY(int OperatorId MEMBER OperatorId)
public:
    explicit TfrmTambahMasterKas(QWidget *parent = nullptr);

    QString OpenedFrom;
    QString MarkKasir;
    qlonglong EntryId = 0;
    int OperatorId = 0;

    QDateEdit *dtpTanggal;
    QSpinBox *edtBulan;
    QSpinBox *edtTahun;
    QComboBox *dblkcbbPos;
    TSadrimoEdit *edtKeterangan;
    TSadrimoCurrencyEdit *edtJumlah;
    QLabel *pnlJumlah;
    QLabel *lblTipe;

    int category() const;
    void setCategory(int id);
    QString keterangan() const;
    void setKeterangan(const QString &text);
    QDate tanggal() const;
    void setTanggal(const QDate &date);
    Money jumlah() const;
    void setJumlah(const Money &amount);
    bool dateLocked() const;
    void setDateLocked(bool locked);

public Q_SLOTS:
    void btnSimpanClick() override;
    void dtpTanggalChange();
    void ds1DataChange();

protected:
    void FormShow() override;

private:
    void loadCategories();
};
