#pragma once
// The admin cash entry with running balance (journals::saveAdminCashEntry), opened from the
// journal menu as "Kas Masuk Admin Toko" or "Kas Keluar Admin Toko": a cash pos category of
// the form's direction and chosen type, a description, an amount and the cash or bank
// account whose balance it moves. After a save "&Simpan" waits for "&Batal".

#include "shell/ui/frmtambahmaster.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterSaldoKas : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString Direction READ direction WRITE setDirection)
    Q_PROPERTY(QString EntryKind MEMBER EntryKind)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
    // The "Tipe Pos Kas" chosen, 1 "Aset " to 5 "Biaya".
    Q_PROPERTY(int TipePos READ tipePos WRITE setTipePos)
public:
    explicit TfrmTambahMasterSaldoKas(QWidget *parent = nullptr);

    QString EntryKind;
    QString BalanceMode = QStringLiteral("MYKAS");
    QString GlSuffix;

    QString direction() const { return m_direction; }
    void setDirection(const QString &direction);
    int tipePos() const;
    void setTipePos(int type);

    QDateEdit *dtpTanggal;
    QSpinBox *edtBulan;
    QSpinBox *edtTahun;
    QLineEdit *edtNomerJV;
    QLineEdit *edtNoBukti;
    QList<QRadioButton *> rg1;
    QComboBox *dblkcbbPos;
    TSadrimoEdit *edtKeterangan;
    TSadrimoCurrencyEdit *edtJumlah;
    QLabel *pnlJumlah;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QComboBox *dblkcbb2;
    TSadrimoCurrencyEdit *edtSaldo;
    QLabel *DigitalClock1;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void dtpTanggalChange();
    void rg1Click();
    void rg2Click();
    void dblkcbb2Click();

protected:
    void FormShow() override;

private:
    QString m_direction = QStringLiteral("Masuk");
};
