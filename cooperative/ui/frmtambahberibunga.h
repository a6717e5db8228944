#pragma once
// "Pemberian Jasa Simpanan": the month-end interest of one voluntary savings type. "Tampilkan"
// checks the run and previews every account by the three methods; the method chosen sets the
// totals and the memo; a backup that was written and checked enables "Simpan", which stores
// the run (coop::interest::run).

#include "cooperative/core/interestrun.h"
#include "shell/ui/frmtambahmaster.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

class TfrmTambahBeriBunga : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahBeriBunga(QWidget *parent = nullptr);

    QComboBox *dblkcbbSimpanan;       // "Nama Simpanan"
    QLineEdit *edtTanggal, *edtBulan, *edtThn;
    QRadioButton *rbHarian, *rbRata, *rbTerendah;
    QPushButton *btnTampilkan;
    QTableWidget *grd1;
    QTableWidget *grdTotal;           // rows: methods; columns "Anggota", "Non Anggota", "Total"
    QPlainTextEdit *mmoKeterangan;
    QFrame *pnlBackup;
    QLineEdit *edtNamaFolder;
    QPushButton *btnFolder, *btnSimpanBackup, *btnTutupBackup;

    coop::interest::Method method() const;
    const coop::interest::Preview &preview() const { return m_preview; }

public Q_SLOTS:
    void btnTampilkanClick();
    void btnSimpanBackupClick();
    void btnFolderClick();
    void btnSimpanClick() override;
    void btnBatalClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadTypes();
    void showTotals();
    QButtonGroup *m_methods;
    coop::interest::Preview m_preview;
    QDate m_today;
};
